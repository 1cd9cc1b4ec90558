"""Reads a program's dialog as a screen reader does, over the accessibility bus.

usage: read_dialog.py PROGRAM SECONDS [buttons]

Waits up to SECONDS for a showing, active dialog (one that holds the keyboard: what is typed now
reaches it) of the application named PROGRAM and writes its name (the title a screen reader
announces) and the text of each of its showing labels, or with `buttons` the names of its
buttons in the order a screen reader meets them, as UTF-8, each followed by a NUL byte. Exits
with 1 when no such dialog shows in time, having written what the bus showed instead: each
application and its windows with their roles, names and whether they show and are active.
"""
import sys
import time

import pyatspi

DIALOG_ROLES = (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def active(accessible):
    return accessible.getState().contains(pyatspi.STATE_ACTIVE)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def dialog_of(program):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != program:
            continue
        for window in (application.getChildAtIndex(i) for i in range(application.childCount)):
            if (window is not None and window.getRole() in DIALOG_ROLES and showing(window)
                    and active(window)):
                return window
    return None


def words(dialog):
    texts = [dialog.name]
    for accessible in descendants(dialog):
        if accessible.getRole() == pyatspi.ROLE_LABEL and showing(accessible):
            text = accessible.queryText()
            texts.append(text.getText(0, text.characterCount))
    return texts


def buttons(dialog):
    return [accessible.name for accessible in descendants(dialog)
            if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(accessible)]


def bus_contents():
    lines = []
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None:
            continue
        lines.append(f"application {application.name!r}:")
        for window in (application.getChildAtIndex(i) for i in range(application.childCount)):
            if window is not None:
                states = [n for n, s in (("showing", showing), ("active", active)) if s(window)]
                lines.append(f"  {window.getRoleName()} {window.name!r} {', '.join(states)}")
    return "\n".join(lines) or "no application"


def main():
    program, seconds = sys.argv[1], float(sys.argv[2])
    read = buttons if sys.argv[3:] == ["buttons"] else words
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            dialog = dialog_of(program)
            if dialog is not None:
                sys.stdout.buffer.write(b"".join(t.encode("utf-8") + b"\0" for t in read(dialog)))
                return 0
        except Exception:  # the application is still coming up on the bus
            pass
        time.sleep(0.1)
    try:
        seen = bus_contents()
    except Exception as error:
        seen = f"the bus could not be read: {error}"
    sys.stdout.write(seen)
    return 1


if __name__ == "__main__":
    sys.exit(main())
