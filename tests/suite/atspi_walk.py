#!/usr/bin/python3
"""Walks a running program as a screen reader meets it, through the desktop's accessibility
bus: every shown window, the dialogs its menus and buttons open, and for each window the
controls without a name and the access keys used twice.

atspi_walk.py PROGRAM [--report]
atspi_walk.py PROGRAM --captions


PROGRAM is folvar, tolmund or vanto, already started with the accessibility bridge on. Without
--report a nameless control or a clash in a dialog fails the walk (exit 1); with it the
findings are only printed. In the vanto dialogs of VANTO_LABELLED every label that names a
field must take the keyboard there with Alt and its letter (typed through xdotool), whatever
--report says. Main windows and menus are always only printed. A dialog that
does not open or close fails the walk either way. --captions walks nothing: it prints the
entries of the first window's menu bar (or, without one, its buttons), as "captions: A|B|...".
"""

import os
import subprocess
import sys
import time

import pyatspi

# What a user operates or reads from; a nameless one of these cannot be told apart.
OPERATED = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
}
# Their insides (cells, items) are the user's data.
CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SCROLL_BAR}
WINDOWS = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT,
           pyatspi.ROLE_FILE_CHOOSER, pyatspi.ROLE_COLOR_CHOOSER, pyatspi.ROLE_FONT_CHOOSER}


def wait_for(what, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def application(name):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        return None
    return wait_for(look, 30)


def showing(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def windows(app):
    out = []
    try:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.getRole() in WINDOWS and showing(w):
                out.append(w)
    except Exception:
        # A program that has ended shows nothing.
        return []
    return out


def key(w):
    return (w.name, w.path)


def access_key(o):
    """The Alt letter of a control, as the bridge reports its key binding."""
    try:
        action = o.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        for binding in action.getKeyBinding(i).split(";"):
            if binding.startswith("Alt+") and len(binding) == 5:
                return binding[4].upper()
    return None


def neighbour(o):
    """The nearest text before o among its siblings, to tell which control it is."""
    try:
        parent = o.parent
        index = o.getIndexInParent()
        for i in range(index - 1, -1, -1):
            sibling = parent.getChildAtIndex(i)
            if sibling.name.strip():
                return " after %s %r" % (sibling.getRoleName(), sibling.name)
    except Exception:
        pass
    return ""


def findings(window):
    """Nameless controls and access keys used twice in one window (menus walked apart)."""
    nameless, keys = [], {}

    def walk(o, depth, in_menu):
        if o is None or depth > 40 or not showing(o) and not in_menu:
            return
        role = o.getRole()
        if role in OPERATED and not o.name.strip() and role != pyatspi.ROLE_MENU_ITEM:
            nameless.append("%s under %r%s" % (o.getRoleName(), o.parent.name if o.parent else "",
                                               neighbour(o)))
        if role not in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU) and not in_menu:
            letter = access_key(o)
            if letter:
                keys.setdefault(letter, []).append(o.name)
        if role in CONTAINERS or role in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU):
            return
        for i in range(o.childCount):
            walk(o.getChildAtIndex(i), depth + 1, in_menu)

    walk(window, 0, False)
    clashes = ["%s: %s" % (k, ", ".join(v)) for k, v in sorted(keys.items()) if len(v) > 1]
    return nameless, clashes


# Fields a label names: what it is for is told by the field's own name and relations.
FIELDS = OPERATED - {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                     pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_MENU_ITEM,
                     pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM}


def related(o, relation):
    try:
        for r in o.getRelationSet():
            if r.getRelationType() == relation:
                return [r.getTarget(i) for i in range(r.getNTargets())]
    except Exception:
        pass
    return []


def focused(o):
    try:
        return o.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def reached_by_key(window, label, field):
    """Whether Alt and one of the label's letters, typed on the keyboard, puts the focus in
    field. The bridge tells a text field's access key, not a list's or a drop-down's."""
    if access_key(field):
        return True
    start = [b for b in all_of(window, pyatspi.ROLE_PUSH_BUTTON)
             if showing(b) and b.getState().contains(pyatspi.STATE_ENABLED)]
    if not start:
        return False
    for letter in dict.fromkeys(c for c in label.name.lower() if c.isalnum() and c.isascii()):
        # From a button, so that the focus is seen to move.
        start[0].queryComponent().grabFocus()
        if not wait_for(lambda: focused(start[0]), 2):
            return False
        subprocess.run(["xdotool", "key", "alt+" + letter], check=False)
        if wait_for(lambda: focused(field) or focused_inside(field), 0.4):
            return True
    return False


def give_keyboard(window):
    """The X input focus to window: without a window manager it stays where it was when a
    window it went to (a message, an input box) closed."""
    pattern = "^" + "".join(c if c.isalnum() or c == " " else "\\" + c for c in window.name) + "$"
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern, "windowfocus"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    time.sleep(0.3)


def focused_inside(o, depth=0):
    try:
        for i in range(o.childCount if depth < 3 else 0):
            c = o.getChildAtIndex(i)
            if focused(c) or focused_inside(c, depth + 1):
                return True
    except Exception:
        pass
    return False


def all_of(o, role, depth=0):
    out = []
    if o is None or depth > 40:
        return out
    try:
        if o.getRole() == role:
            out.append(o)
        for i in range(o.childCount):
            out.extend(all_of(o.getChildAtIndex(i), role, depth + 1))
    except Exception:
        pass
    return out


def label_findings(window):
    """Labels that name a field without an access key to it: a label whose letter does not
    take the keyboard to its field, or a field named like a shown label that is not its
    label."""
    labels, fields, out = [], [], []

    def walk(o, depth):
        if o is None or depth > 40 or not showing(o):
            return
        role = o.getRole()
        if role == pyatspi.ROLE_LABEL and o.name.strip():
            labels.append(o)
        elif role in FIELDS:
            fields.append(o)
        if role in CONTAINERS:
            return
        for i in range(o.childCount):
            walk(o.getChildAtIndex(i), depth + 1)

    walk(window, 0)
    give_keyboard(window)
    for label in labels:
        for field in related(label, pyatspi.RELATION_LABEL_FOR):
            if not reached_by_key(window, label, field):
                out.append("label %r has no access key to its %s" % (label.name,
                                                                     field.getRoleName()))
    names = {label.name.strip() for label in labels}
    for field in fields:
        if field.name.strip() in names and not related(field, pyatspi.RELATION_LABELLED_BY):
            out.append("%s %r is named by a label that is not its own" % (field.getRoleName(),
                                                                           field.name))
    return out


def menu_findings(window):
    """For each menu: entries without a name, and Alt letters used twice in it."""
    out = []

    def menus(o, depth):
        if o is None or depth > 12:
            return
        role = o.getRole()
        if role == pyatspi.ROLE_MENU or (role == pyatspi.ROLE_MENU_ITEM and o.childCount):
            items = []
            popup = o.getChildAtIndex(0) if role == pyatspi.ROLE_MENU_ITEM else o
            for i in range(popup.childCount if popup else 0):
                items.append(popup.getChildAtIndex(i))
            keys = {}
            for item in items:
                if item.getRole() == pyatspi.ROLE_SEPARATOR:
                    continue
                letter = access_key(item)
                if letter:
                    keys.setdefault(letter, []).append(item.name)
            for k, v in sorted(keys.items()):
                if len(v) > 1:
                    out.append("menu %r: %s used by %s" % (o.name, k, ", ".join(v)))
            for item in items:
                menus(item, depth + 1)
            return
        for i in range(o.childCount):
            menus(o.getChildAtIndex(i), depth + 1)

    menus(window, 0)
    return out


def bus_name(o):
    return o.app.bus_name


def press(o):
    """Runs the control's first action without waiting for it: a modal dialog it opens holds
    the call until it closes."""
    subprocess.Popen(
        ["gdbus", "call", "--address", BUS, "--dest", bus_name(o), "--object-path",
         o.path, "--method", "org.a11y.atspi.Action.DoAction", "0", "--timeout", "600"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def find(o, role, name, depth=0):
    if o is None or depth > 40:
        return None
    try:
        if o.getRole() == role and o.name == name:
            return o
        for i in range(o.childCount):
            hit = find(o.getChildAtIndex(i), role, name, depth + 1)
            if hit:
                return hit
    except Exception:
        return None
    return None


class Walk:
    def __init__(self, program, report):
        self.app = application({"tolmund": "Tolmund"}.get(program, program))
        if not self.app:
            sys.exit("%s did not appear on the accessibility bus" % program)
        self.report = report
        self.failed = False
        self.seen = set()

    def check(self, window, where, strict=True):
        nameless, clashes = findings(window)
        title = "%s %r (%s)" % (window.getRoleName(), window.name, where)
        for n in nameless:
            print("nameless: %s in %s" % (n, title))
        for c in clashes:
            print("access key twice: %s in %s" % (c, title))
        if (nameless or clashes) and strict and not self.report:
            self.failed = True
        print("walked %s: %d nameless, %d clashes" % (title, len(nameless), len(clashes)))

    def check_labels(self, window, where):
        """Every label that names a field has an access key to it (a failure either way)."""
        found = label_findings(window)
        for f in found:
            print("label without access key: %s in %r (%s)" % (f, window.name, where))
        self.failed = self.failed or bool(found)
        print("labels of %r (%s): %d without access key" % (window.name, where, len(found)))

    def main_window(self):
        w = wait_for(lambda: windows(self.app))
        if not w:
            sys.exit("no window shown")
        return w[0]

    def new_window(self, before, timeout=10.0):
        def look():
            for w in windows(self.app):
                if key(w) not in before:
                    return w
            return None
        return wait_for(look, timeout)

    def open_and_check(self, opener, where, close_with=("Cancel", "Finished", "OK", "Close")):
        """Presses opener, walks the window that comes, closes it with its first button
        of close_with. False when nothing came."""
        before = {key(w) for w in windows(self.app)}
        press(opener)
        w = self.new_window(before)
        if not w:
            print("FAIL: %s opened no window" % where)
            self.failed = True
            return False
        self.check(w, where)
        self.close(w, close_with)
        return True

    def close(self, w, close_with, required=True):
        for name in close_with:
            b = find(w, pyatspi.ROLE_PUSH_BUTTON, name) or \
                find(w, pyatspi.ROLE_PUSH_BUTTON, name.upper())
            # A window may show a closer that is off until it has something to stop.
            if b and b.getState().contains(pyatspi.STATE_ENABLED):
                press(b)
                if wait_for(lambda: key(w) not in {key(x) for x in windows(self.app)}, 10):
                    return True
        buttons = []

        def collect(o, depth):
            if o is None or depth > 30:
                return
            if o.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                buttons.append(o.name)
            for i in range(o.childCount):
                collect(o.getChildAtIndex(i), depth + 1)

        collect(w, 0)
        print("%scould not close %r (its buttons: %s)" %
              ("FAIL: " if required else "", w.name, ", ".join(buttons)))
        self.failed = self.failed or required
        return False


def menu_item(window, *names):
    o = window
    for n in names:
        # Below the entry found so far, not the entry itself (Help > Help).
        below = [o.getChildAtIndex(i) for i in range(o.childCount)]
        o = next((hit for hit in (find(c, pyatspi.ROLE_MENU_ITEM, n) for c in below) if hit),
                 None)
        if not o:
            return None
    return o


def walk_folvar(walk):
    main = walk.main_window()
    press(menu_item(main, "File", "New"))
    time.sleep(1)
    # The main window and its menus are told, not judged: the walk is of the dialogs.
    walk.check(main, "main window", strict=False)
    for line in menu_findings(main):
        print(line)
    openers = [("Document", "Body"), ("Document", "Form"), ("Document", "Table"),
               ("Document", "Frames"), ("Edit", "Find"), ("Edit", "Replace")]
    for names in openers:
        item = menu_item(main, *names)
        if not item:
            print("FAIL: no menu entry %s" % " > ".join(names))
            walk.failed = True
            continue
        walk.open_and_check(item, " > ".join(names))
    for button in ("Font Options", "HR", "Link", "Image", "Embed"):
        b = find(main, pyatspi.ROLE_PUSH_BUTTON, button)
        if not b:
            print("FAIL: no button %s" % button)
            walk.failed = True
            continue
        walk.open_and_check(b, "button " + button)
    # The help window has no button to close it; it is walked last and left open.
    item = menu_item(main, "Help", "Help")
    before = {key(w) for w in windows(walk.app)}
    press(item)
    w = walk.new_window(before)
    if w:
        walk.check(w, "Help > Help")
    else:
        print("FAIL: Help > Help opened no window")
        walk.failed = True


def walk_tolmund(walk):
    # The interview is a row of modal pages; each Next (or Begin) brings the next one.
    page = walk.main_window()
    for _ in range(12):
        walk.check(page, "page")
        extra = {"Insert": "Cancel", "Samples": "OK"}
        for opener, closer in extra.items():
            b = find(page, pyatspi.ROLE_PUSH_BUTTON, opener)
            if b and showing(b):
                before = {key(w) for w in windows(walk.app)}
                press(b)
                w = walk.new_window(before)
                if w:
                    walk.check(w, "from " + opener)
                    walk.close(w, (closer,))
                else:
                    print("FAIL: %s opened no window" % opener)
                    walk.failed = True
        done = find(page, pyatspi.ROLE_PUSH_BUTTON, "Done")
        forward = None
        for name in ("Begin >", "Next >"):
            b = find(page, pyatspi.ROLE_PUSH_BUTTON, name)
            if b and b.getState().contains(pyatspi.STATE_ENABLED):
                forward = b
        if done and not forward:
            name = find(page, pyatspi.ROLE_TEXT, "File name:")
            if name:
                name.queryEditableText().setTextContents(os.path.join(os.getcwd(), "home.htm"))
            before = {key(w) for w in windows(walk.app)}
            press(done)
            summary = walk.new_window(before)
            if not summary:
                print("FAIL: Done showed no summary")
                walk.failed = True
                return
            walk.check(summary, "after Done")
            walk.close(summary, ("OK",))
            return
        if not forward:
            print("FAIL: page %r has no way on" % page.name)
            walk.failed = True
            return
        before = {key(w) for w in windows(walk.app)}
        press(forward)
        nxt = walk.new_window(before)
        if not nxt:
            print("FAIL: no page after %r" % page.name)
            walk.failed = True
            return
        # A page may stop with a message instead of going on.
        if nxt.getRole() in (pyatspi.ROLE_ALERT,) or find(nxt, pyatspi.ROLE_PUSH_BUTTON, "OK"):
            if not find(nxt, pyatspi.ROLE_PUSH_BUTTON, "Next >") and \
               not find(nxt, pyatspi.ROLE_PUSH_BUTTON, "Done"):
                walk.check(nxt, "message")
                walk.close(nxt, ("OK",))
                print("FAIL: page %r stopped with a message" % page.name)
                walk.failed = True
                return
        page = nxt


# The entries of vanto's menus that open a dialog, after File > New has opened a document.
# The two mail settings come first and are filled in, so that the mail dialog opens.
VANTO_DIALOGS = [
    ("Tools", "Set E-mail Address"), ("Tools", "Set SMTP Mail Relay"),
    ("File", "Open"), ("File", "Save As"), ("File", "Affix To All"), ("File", "Append To All"),
    ("File", "E-mail This Document"), ("File", "Upload Binary File"), ("Tools", "Replace"),
    ("Tools", "Find"), ("Edit", "Go to Line..."), ("Tools", "Add Remote Drives"),
    ("Tools", "Overlay Manager"), ("Tools", "Revision Manager"),
    ("Tools", "Select Popup Overlay"), ("Tools", "Mail Server Log-in..."),
    ("File", "Publish Site..."), ("Help", "About"),
]
# Answers typed into the input boxes these entries show.
VANTO_ANSWERS = {("Tools", "Set E-mail Address"): "me@example.com",
                 ("Tools", "Set SMTP Mail Relay"): "127.0.0.1"}
# Dialogs whose findings are only printed for now.
VANTO_TOLD = set()
# Dialogs whose every label that names a field must give an access key to it (menu entry, or
# menu entry and the button inside that opens it).
VANTO_LABELLED = {
    ("File", "Open"), ("File", "Save As"), ("File", "Upload Binary File"),
    ("File", "E-mail This Document"), ("Tools", "Replace"), ("Edit", "Go to Line..."),
    ("Tools", "Add Remote Drives"), ("Tools", "Overlay Manager"),
    ("Tools", "Overlay Manager", "Edit Global Variables"), ("Tools", "Revision Manager"),
    ("Tools", "Select Popup Overlay"), ("Tools", "Mail Server Log-in..."),
    ("File", "Publish Site..."), ("File", "Publish Site...", "Add..."),
}
# What is done in a dialog before its labels are tried: a button pressed and the answer typed
# into the input box it shows (the mappings' fields open once there is a drive).
VANTO_BEFORE_LABELS = {("Tools", "Add Remote Drives"): ("Add New", "ftp.example.com")}
# Dialogs opened from a button of the dialog named first.
VANTO_INNER = {("Tools", "Overlay Manager"): ["Edit Global Variables"],
               ("File", "Publish Site..."): ["Add..."]}
VANTO_CLOSERS = ("Cancel", "Close", "Done", "OK", "No", "Exit")


def answer_inner(walk, window, button, answer):
    b = find(window, pyatspi.ROLE_PUSH_BUTTON, button)
    before = {key(x) for x in windows(walk.app)}
    if b:
        press(b)
    asked = walk.new_window(before) if b else None
    if not asked or not fill_in(asked, answer):
        print("FAIL: %s in %r asked nothing to answer" % (button, window.name))
        walk.failed = True
        return
    walk.close(asked, ("OK",))


def fill_in(window, text):
    field = find(window, pyatspi.ROLE_TEXT, "") or find_role(window, pyatspi.ROLE_TEXT)
    if field:
        field.queryEditableText().setTextContents(text)
    return field


def find_role(o, role, depth=0):
    if o is None or depth > 40:
        return None
    if o.getRole() == role:
        return o
    for i in range(o.childCount):
        hit = find_role(o.getChildAtIndex(i), role, depth + 1)
        if hit:
            return hit
    return None


def vanto_main_window(walk):
    """The first start asks its questions (a splash comes and goes by itself); each question
    is walked and answered with its first offer. Then the main window, or None."""
    end = time.time() + 30
    while time.time() < end:
        shown = windows(walk.app)
        frames = [w for w in shown if w.getRole() == pyatspi.ROLE_FRAME]
        asking = [w for w in shown if w.getRole() != pyatspi.ROLE_FRAME]
        if frames and not asking:
            return frames[0]
        for w in asking:
            for name in ("Yes", "OK", "Cancel", "No", "Ja", "Abbrechen", "Nein"):
                b = find(w, pyatspi.ROLE_PUSH_BUTTON, name)
                if b:
                    walk.check(w, "start-up question")
                    press(b)
                    wait_for(lambda: key(w) not in {key(x) for x in windows(walk.app)}, 10)
                    break
        time.sleep(0.3)
    return None


def walk_vanto(walk):
    main = vanto_main_window(walk)
    if not main:
        print("FAIL: no main window came")
        walk.failed = True
        return
    walk.check(main, "main window", strict=False)
    for line in menu_findings(main):
        print(line)
    item = menu_item(main, "File", "New")
    if item:
        press(item)
        time.sleep(1)
        # The document window's own controls (font size, text) are judged.
        walk.check(main, "main window with a document")
    for names in VANTO_DIALOGS:
        item = menu_item(main, *names)
        where = " > ".join(names)
        strict = names not in VANTO_TOLD
        if not item or not item.getState().contains(pyatspi.STATE_ENABLED):
            print("%snot reached: %s" % ("FAIL: " if strict else "", where))
            walk.failed = walk.failed or strict
            continue
        before = {key(w) for w in windows(walk.app)}
        press(item)
        w = walk.new_window(before, 5)
        if not w:
            print("%snot reached: %s opened no window" % ("FAIL: " if strict else "", where))
            walk.failed = walk.failed or strict
            continue
        walk.check(w, where, strict)
        if names in VANTO_LABELLED:
            if names in VANTO_BEFORE_LABELS:
                answer_inner(walk, w, *VANTO_BEFORE_LABELS[names])
            walk.check_labels(w, where)
        for button in VANTO_INNER.get(names, []):
            b = find(w, pyatspi.ROLE_PUSH_BUTTON, button)
            if not b:
                print("FAIL: no button %s in %s" % (button, where))
                walk.failed = True
                continue
            inner = "%s > %s" % (where, button)
            before_inner = {key(x) for x in windows(walk.app)}
            press(b)
            # A message may come first (a file made on first use); the dialog follows it.
            for _ in range(3):
                shown = walk.new_window(before_inner)
                if not shown:
                    print("FAIL: %s opened no window" % inner)
                    walk.failed = True
                    break
                walk.check(shown, inner)
                if shown.getRole() != pyatspi.ROLE_ALERT and names + (button,) in VANTO_LABELLED:
                    walk.check_labels(shown, inner)
                if shown.getRole() != pyatspi.ROLE_ALERT:
                    walk.close(shown, VANTO_CLOSERS)
                    break
                before_inner = {key(x) for x in windows(walk.app)} - {key(shown)}
                walk.close(shown, ("OK",))
        if names in VANTO_ANSWERS and fill_in(w, VANTO_ANSWERS[names]):
            walk.close(w, ("OK",))
        else:
            walk.close(w, VANTO_CLOSERS, required=False)
    # A changed document asks before it closes.
    text = find(main, pyatspi.ROLE_TEXT, "Document text")
    if not text:
        print("FAIL: the document's text is not named")
        walk.failed = True
        return
    text.queryEditableText().insertText(0, "x", 1)
    time.sleep(0.5)
    walk.open_and_check(menu_item(main, "File", "Close"), "File > Close of a changed document",
                        close_with=("Return to document in editor",))


def captions(window):
    """The names of the menu bar's entries, else of the push buttons, in their order."""
    found = {pyatspi.ROLE_MENU_BAR: [], pyatspi.ROLE_PUSH_BUTTON: []}

    def look(o, depth):
        if o is None or depth > 12:
            return
        role = o.getRole()
        if role == pyatspi.ROLE_MENU_BAR:
            found[role].extend(o.getChildAtIndex(i).name for i in range(o.childCount))
            return
        if role == pyatspi.ROLE_PUSH_BUTTON and showing(o):
            found[role].append(o.name)
        for i in range(o.childCount):
            look(o.getChildAtIndex(i), depth + 1)

    look(window, 0)
    return found[pyatspi.ROLE_MENU_BAR] or found[pyatspi.ROLE_PUSH_BUTTON]


def main():
    program = sys.argv[1]
    report = "--report" in sys.argv
    walk = Walk(program, report)
    if "--captions" in sys.argv:
        first = vanto_main_window(walk) if program == "vanto" else walk.main_window()
        print("captions: " + "|".join(captions(first) if first else []))
        sys.exit(0)
    {"folvar": walk_folvar, "tolmund": walk_tolmund, "vanto": walk_vanto}[program](walk)
    print("atspi walk of %s: %s" % (program, "FAILED" if walk.failed else "passed"))
    sys.exit(1 if walk.failed else 0)


BUS = subprocess.run(
    ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
     "--method", "org.a11y.Bus.GetAddress"], capture_output=True, text=True,
    check=True).stdout.strip()[2:-3]

if __name__ == "__main__":
    main()
