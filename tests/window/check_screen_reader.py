#!/usr/bin/python3
"""What a screen reader gets from the program over the accessibility bus.

Run on a private X server inside a private D-Bus session: starts the program
with Qt's accessibility on, reads its tree as a screen reader does, and
checks the names and labelled-by relations of the lists and frames, that the
lines announce nothing, and that a result label tells when its text changes.
Exits 0 when all holds, 1 with the failures on the error output.
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    sys.exit(77)  # CTest counts it as skipped: no accessibility bus client here

PROGRAM = sys.argv[1]
CAPTION = "Uitgangsspanning voor spanningsregelaars uit de series 78xx en 79xx"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return condition


def wait_for(condition, seconds=30):
    """Lets the bus deliver events while it waits; True once it holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        try:
            if condition():
                return True
        except Exception:  # the tree may change under a look at it
            pass
        time.sleep(0.02)
    return False


def nodes(root):
    """Every object below root but the entries of the lists' popups."""
    found = [root]
    if root.getRole() != pyatspi.ROLE_LIST:
        for child in root:
            if child is not None:
                found.extend(nodes(child))
    return found


def related(obj, relation):
    return [r.getTarget(i) for r in obj.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def the_window(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for window in app:
                if window is not None and window.name == CAPTION:
                    return window
    return None


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([PROGRAM], env=environment)
    try:
        run(program.pid)
    finally:
        program.terminate()
        program.wait(timeout=30)
    return 1 if failures else 0


def run(pid):
    window = None

    def started():
        nonlocal window
        window = the_window(pid)
        return window is not None and any(
            n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == "5,0" for n in nodes(window))

    if not check(wait_for(started), "the window did not appear on the bus with Uout at 5,0"):
        return
    everything = nodes(window)
    by_role = lambda role: [n for n in everything if n.getRole() == role]

    # The lists: their chosen text as the name, the label before them as labelled-by.
    lists = by_role(pyatspi.ROLE_COMBO_BOX)
    check(len(lists) == 2, "two lists, not %d" % len(lists))
    uout = [n for n in lists if n.name == "5,0"]
    rr = [n for n in lists if n.name != "5,0"]
    if check(len(uout) == 1 and len(rr) == 1, "Uout and RR told apart"):
        uout, rr = uout[0], rr[0]
        check([t.name for t in related(uout, pyatspi.RELATION_LABELLED_BY)] == ["Uout ="],
              "Uout labelled by 'Uout =': %s" % [t.name for t in related(uout, pyatspi.RELATION_LABELLED_BY)])
        check([t.name for t in related(rr, pyatspi.RELATION_LABELLED_BY)] == ["R ="],
              "RR labelled by 'R =': %s" % [t.name for t in related(rr, pyatspi.RELATION_LABELLED_BY)])
        for target, label in ((uout, "Uout ="), (rr, "R =")):
            labels = [n for n in by_role(pyatspi.ROLE_LABEL) if n.name == label
                      and any(t == target for t in related(n, pyatspi.RELATION_LABEL_FOR))]
            check(len(labels) == 1, "one label '%s' labels its list" % label)

    # The frames by their own captions; nothing else carries a frame's name.
    panels = {n.name: n for n in by_role(pyatspi.ROLE_PANEL)}
    check(sorted(panels) == ["I-Typ", "Iout:", "U-Typ"], "the frames' names: %s" % sorted(panels))
    if "Iout:" in panels:
        check(panels["Iout:"].parent.name == "I-Typ", "Iout: stands in I-Typ")
    for n in everything:
        if n.name in ("U-Typ", "I-Typ", "Iout:"):
            check(n.getRole() == pyatspi.ROLE_PANEL, "a %s named '%s'" % (n.getRoleName(), n.name))

    # The three lines: separators with no name.
    separators = by_role(pyatspi.ROLE_SEPARATOR)
    check(len(separators) == 3, "three separators, not %d" % len(separators))
    check(all(n.name == "" for n in separators), "separators with no name")

    # A result label tells when its text changes.
    heard = []
    listener = lambda event: heard.append((event.source.getRole(), event.source.name))
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")

    def heard_label(predicate):
        return wait_for(lambda: any(role == pyatspi.ROLE_LABEL and predicate(name) for role, name in heard))

    def press(role, name):
        target = [n for n in everything if n.getRole() == role and n.name == name]
        if check(len(target) == 1, "one %s named '%s'" % (role, name)):
            target[0].queryAction().doAction(0)

    press(pyatspi.ROLE_PUSH_BUTTON, "R   Berekening")
    check(heard_label(lambda name: name == "R = 0 ohm"), "Label4's new text was not told: %s" % heard)
    # As a screen reader's user does: the focus on the control, then a key.
    def key(target, name):
        target.queryComponent().grabFocus()
        if check(wait_for(lambda: target.getState().contains(pyatspi.STATE_FOCUSED)), "%s took the focus" % target.name):
            subprocess.run(["xdotool", "key", name], check=True)

    options = [n for n in everything if n.getRole() == pyatspi.ROLE_RADIO_BUTTON and n.name == "78Lxx"]
    if check(len(options) == 1, "one option 78Lxx"):
        key(options[0], "space")
    check(heard_label(lambda name: name == "100mA"), "Label9's new text was not told: %s" % heard)
    # A screen reader's own action on an option chooses it as a click does.
    options = [n for n in everything if n.getRole() == pyatspi.ROLE_RADIO_BUTTON and n.name == "79Mxx"]
    if check(len(options) == 1, "one option 79Mxx"):
        action = options[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if check("Toggle" in names, "79Mxx offers Toggle: %s" % names):
            action.doAction(names.index("Toggle"))
            check(heard_label(lambda name: name == "500mA"), "79Mxx's Toggle left Label9: %s" % heard)
            check(wait_for(lambda: options[0].getState().contains(pyatspi.STATE_CHECKED)), "79Mxx is chosen")
    # A resistor picked in the open list, then the Uout calculation.
    x, y, width, height = rr.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True)
    check(wait_for(lambda: any(n.getRole() == pyatspi.ROLE_LIST and n.getState().contains(pyatspi.STATE_SHOWING)
                                for n in rr)), "RR's list opened")
    subprocess.run(["xdotool", "key", "Down", "Return"], check=True)
    check(wait_for(lambda: rr.name not in ("", "R =")), "RR's name is its chosen entry: '%s'" % rr.name)
    press(pyatspi.ROLE_PUSH_BUTTON, "Uout   Berekening")
    check(heard_label(lambda name: name.startswith("Uout = ") and name[7:8].isdigit()),
          "Label7's new text was not told: %s" % heard)
    check(heard_label(lambda name: "potmeter" in name),
          "Label8's new text was not told: %s" % heard)
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")


if __name__ == "__main__":
    sys.exit(main())
