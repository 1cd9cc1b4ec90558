"""Reads the page as a screen reader does, over the accessibility bus: the objects of APPLICATION's
documents that a reader names, as JSON.

usage: read_tree.py APPLICATION

Writes {"images": [...], "buttons": [...], "boxes": [...]}: each image's name, its description (or,
where the engine gives none, the text of what it is described by) and locale; each push button's
name and whether it takes the focus; each dialog or alert's name and description and the locales
of what labels it (its caption) and of what describes it (its text). Exits with 1 when the application is not on the bus.
"""
import json
import sys

import pyatspi


def children(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def text_of(accessible):
    """The text a reader speaks of an object and what it holds, each part apart."""
    parts = []
    for part in [accessible, *descendants(accessible)]:
        try:
            text = part.queryText()
            parts.append(text.getText(0, text.characterCount).replace("\ufffc", " "))
        except NotImplementedError:
            parts.append(part.name or "")
    return " ".join(p for p in parts if p)


def related(accessible, kind):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == kind:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    applications = [a for a in children(desktop) if a.name == sys.argv[1]]
    if not applications:
        return 1
    found = {"images": [], "buttons": [], "boxes": []}
    for document in (d for a in applications for d in descendants(a)
                     if d.getRole() == pyatspi.ROLE_DOCUMENT_WEB):
        for accessible in descendants(document):
            role = accessible.getRole()
            if role == pyatspi.ROLE_IMAGE:
                described = related(accessible, pyatspi.RELATION_DESCRIBED_BY)
                found["images"].append({
                    "name": accessible.name, "locale": accessible.get_object_locale(),
                    "description": accessible.description or " ".join(map(text_of, described))})
            elif role == pyatspi.ROLE_PUSH_BUTTON:
                found["buttons"].append({"name": accessible.name, "focusable":
                                         accessible.getState().contains(pyatspi.STATE_FOCUSABLE)})
            elif role in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
                locales = lambda kind: [r.get_object_locale() for r in related(accessible, kind)]
                found["boxes"].append({
                    "name": accessible.name, "description": accessible.description,
                    "labelLocales": locales(pyatspi.RELATION_LABELLED_BY),
                    "describedLocales": locales(pyatspi.RELATION_DESCRIBED_BY)})
    sys.stdout.write(json.dumps(found, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
