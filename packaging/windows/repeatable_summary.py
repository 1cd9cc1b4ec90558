#!/usr/bin/python3
"""Makes a package from wixl repeatable: wixl writes the build's clock into the summary's
creation and save times and a random package code. This writes SOURCE_DATE_EPOCH into both
times and a package code derived from the package's own bytes, in place (same sizes).
    repeatable_summary.py <package.msi> <epoch seconds>"""
import hashlib
import struct
import sys
import uuid

import olefile

STREAM = "\x05SummaryInformation"
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
# Package codes of Kinora's installers: UUIDs named by the package's bytes in this namespace.
NAMESPACE = uuid.UUID("6b0e5c3a-7d41-4f2e-9a55-2c8e1f4b7d10")


def properties(stream):
    """The offset of each property's value (past its type) in the first section, by id."""
    (section,) = struct.unpack_from("<I", stream, 44)
    (count,) = struct.unpack_from("<I", stream, section + 4)
    found = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        (kind,) = struct.unpack_from("<I", stream, section + offset)
        found[pid] = (kind, section + offset + 4)
    return found


def main(path, epoch):
    ole = olefile.OleFileIO(path, write_mode=True)
    stream = bytearray(ole.openstream(STREAM).read())
    found = properties(stream)
    filetime = (epoch + 11644473600) * 10000000  # 100 ns since 1601-01-01
    for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
        kind, at = found[pid]
        assert kind == VT_FILETIME, kind
        struct.pack_into("<Q", stream, at, filetime)
    kind, at = found[PID_REVNUMBER]
    assert kind == VT_LPSTR, kind
    (length,) = struct.unpack_from("<I", stream, at)
    code_at = at + 4
    placeholder = b"{00000000-0000-0000-0000-000000000000}"
    assert length >= len(placeholder), length
    stream[code_at:code_at + len(placeholder)] = placeholder
    ole.write_stream(STREAM, bytes(stream))
    ole.close()
    with open(path, "rb") as package:
        digest = hashlib.sha256(package.read()).hexdigest()
    code = ("{%s}" % uuid.uuid5(NAMESPACE, digest)).upper().encode()
    stream[code_at:code_at + len(code)] = code
    ole = olefile.OleFileIO(path, write_mode=True)
    ole.write_stream(STREAM, bytes(stream))
    ole.close()


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
