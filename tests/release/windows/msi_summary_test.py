#!/usr/bin/python3
"""The installer's summary carries the release's time, the commit's (SOURCE_DATE_EPOCH), as its
creation and last save times, read back as Windows reads a FILETIME: 100 ns since 1601.
    msi_summary_test.py <package.msi> <epoch seconds>"""
import datetime
import sys

import olefile


def main(path, epoch):
    meta = olefile.OleFileIO(path).get_metadata()
    expected = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=epoch)
    faults = [f"{name} is {value}, not the release's {expected}"
              for name, value in (("created", meta.create_time), ("saved", meta.last_saved_time))
              if value != expected]
    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        print(f"{path}: created and saved at {expected} UTC")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
