# The files the Debian package installs, one path a line, sorted; directories left out.
#   package_files <program>...
package_files() {
  local program size
  {
    for program in "$@"; do
      echo "/usr/bin/$program"
      echo "/usr/share/applications/$program.desktop"
      echo "/usr/share/man/man1/$program.1.gz"
      for size in 16 32 48 256; do
        echo "/usr/share/icons/hicolor/${size}x$size/apps/$program.png"
      done
    done
    echo /usr/libexec/kinora/kinora-mode-keeper  # gives the display its mode back
    echo /usr/libexec/kinora/kinora-box  # shows SDL's box for the programs
    echo /usr/share/doc/kinora/changelog.gz
    echo /usr/share/doc/kinora/copyright
    echo /usr/share/doc/kinora/README.md
    echo /usr/share/metainfo/org.example.kinora.metainfo.xml
  } | LC_ALL=C sort
}
