# A program's code as a script that carries its bytes, for pages that may load scripts but not
# fetch files: one opened from a folder (file://) or in a sandboxed frame, whose origin is opaque.
# The script hands the .wasm's bytes to the page as KinoraCode, written in base64.
#   cmake -DWASM=<program>.wasm -DSCRIPT=<program>.wasm.js -P code_script.cmake
include(${CMAKE_CURRENT_LIST_DIR}/site.cmake)
file(READ ${WASM} hex HEX)
kinora_base64_of_hex(${hex} text)
file(WRITE ${SCRIPT}
  "self.KinoraCode=Uint8Array.from(atob(\"${text}\"),(c)=>c.charCodeAt(0));\n")
