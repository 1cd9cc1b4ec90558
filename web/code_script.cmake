# A program's code as a script that carries its bytes, for pages that may load scripts but not
# fetch files: one opened from a folder (file://) or in a sandboxed frame, whose origin is opaque.
# The script hands the .wasm's bytes to the page as KinoraCode, written in base64.
#   cmake -DWASM=<program>.wasm -DSCRIPT=<program>.wasm.js -P code_script.cmake
find_program(KINORA_BASE64 base64 REQUIRED)
execute_process(COMMAND ${KINORA_BASE64} --wrap=0 ${WASM} OUTPUT_VARIABLE text
  COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${SCRIPT}
  "self.KinoraCode=Uint8Array.from(atob(\"${text}\"),(c)=>c.charCodeAt(0));\n")
