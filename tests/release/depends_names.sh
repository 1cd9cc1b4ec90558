# How a Debian package's Depends field is read against the packages that hold its libraries.
#   depends_names <Depends field>: the names it offers, one a line, every alternative of it,
#     without their versions.
#   depended_on <package> <its Provides field> <names>: whether the package, by its own name or a
#     name it provides, is one of the names, each compared whole.
depends_names() {
  tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/ //g' | grep . | LC_ALL=C sort -u
}

depended_on() {
  local names
  names=$( { echo "$1"; tr ',' '\n' <<<"$2" | sed 's/(.*)//; s/ //g'; } | grep .)
  grep -qxF -f <(echo "$names") <<<"$3"
}
