#!/usr/bin/python3
"""What a screen reader finds in the editor, read through AT-SPI as Orca reads it.

Runs inside a D-Bus session and an X server of its own (see tests/ui/CMakeLists.txt): starts the
accessibility bus, a window manager and the editor on a small program, then, as an AT-SPI client,
reads the diagram window's tree (every element's role and name), follows the selection as the
arrow keys move it (the events a screen reader speaks from), moves an element with Alt+Ab and
reads the tree again, checks that the tool bars' buttons and the speed slider have names, and
ends the editor through its menu. Exit status 77: the machine lacks what the test needs.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 30.0

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as error:
    print(f"SKIP: no AT-SPI client for Python ({error}); scripts/setup installs python3-pyatspi")
    sys.exit(SKIP)

PROGRAM = """s := 0;
for i := 1 to n do
begin
  s := s + i;
end;
if x > 0 then
begin
  writeln(s);
end
else
begin
  writeln('nichts');
end;
"""

# The diagram as the screen reader reads it: depth, role, name.
TREE = [
    (0, "tree", "Diagramm"),
    (1, "table cell", "Block"),
    (2, "table cell", "Anweisung: s := 0"),
    (2, "table cell", "Zählschleife: i von 1 bis n"),
    (3, "table cell", "Rumpf"),
    (4, "table cell", "Anweisung: s := s + i"),
    (2, "table cell", "Entscheidung: x > 0"),
    (3, "table cell", "Ja-Zweig"),
    (4, "table cell", "Anweisung: writeln(s)"),
    (3, "table cell", "Nein-Zweig"),
    (4, "table cell", "Anweisung: writeln('nichts')"),
]

# Keys and the element each selects (the arrow keys' walk through the program).
WALK = [
    ("Down", "Anweisung: s := 0"),
    ("Down", "Zählschleife: i von 1 bis n"),
    ("Down", "Rumpf"),
    ("Down", "Anweisung: s := s + i"),
    ("Down", "Entscheidung: x > 0"),
    ("Right", "Nein-Zweig"),
    ("Up", "Entscheidung: x > 0"),
    ("Left", "Ja-Zweig"),
    ("Down", "Anweisung: writeln(s)"),
    ("Up", "Ja-Zweig"),
    ("Up", "Entscheidung: x > 0"),
    ("Up", "Zählschleife: i von 1 bis n"),
]


# The names in English, where the editor speaks English: the kinds and places of the elements
# and the controls the test reaches (the texts of the elements are the document's own).
ENGLISH = {
    "Diagramm": "Diagram",
    "Anweisung": "Statement",
    "Zählschleife": "Counting Loop",
    "Entscheidung": "Decision",
    "Rumpf": "Body",
    "Ja-Zweig": "Yes branch",
    "Nein-Zweig": "No branch",
    "Block": "Block",
    "Geschwindigkeit": "Speed",
    "Programm beenden": "Quit",
    "Verwerfen": "Discard",
}
IN_ENGLISH = False


def say(name):
    """A name as the editor says it: the German one, or its kind in English."""
    if not IN_ENGLISH:
        return name
    kind, colon, text = name.partition(": ")
    return ENGLISH[kind] + colon + text


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets the AT-SPI events of the main loop arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, find, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail(f"{what}: not found within {timeout:.0f} s")


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(node, depth=0):
    yield depth, node
    if depth < 60:
        for child in children(node):
            yield from descendants(child, depth + 1)


def find_editor():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "Struktogramme":
            return app
    return None


def find_role(app, role, name_start=""):
    for _, node in descendants(app):
        if node.getRoleName() == role and node.name.startswith(name_start):
            return node
    return None


def read_tree(tree):
    return [(depth, node.getRoleName(), node.name) for depth, node in descendants(tree)]


def selected_names(tree):
    return [node.name for _, node in descendants(tree)
            if node.getRoleName() == "table cell" and node.getState().contains(pyatspi.STATE_SELECTED)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--lang", default="C.UTF-8", help="the desktop's locale (LANG)")
    args = parser.parse_args()
    global IN_ENGLISH
    IN_ENGLISH = args.lang.startswith("en")
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("SKIP: no X server or no D-Bus session (run under xvfb-run and dbus-run-session)")
        return SKIP
    launcher = shutil.which("at-spi-bus-launcher") or "/usr/libexec/at-spi-bus-launcher"
    if not os.access(launcher, os.X_OK) or not shutil.which("xdotool"):
        print("SKIP: at-spi2-core or xdotool is not installed; scripts/setup installs them")
        return SKIP

    home = tempfile.mkdtemp(prefix="velmora-reader-")
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_RUNTIME_DIR": home,
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
        "LANG": args.lang,
        "LANGUAGE": "",
        "LC_ALL": "",
        "LC_MESSAGES": "",
    })
    os.environ.update({k: env[k] for k in ("HOME", "XDG_RUNTIME_DIR")})
    pascal = os.path.join(home, "summe.pas")
    program = os.path.join(home, "summe.str")
    with open(pascal, "w", encoding="utf-8") as f:
        f.write(PROGRAM)
    subprocess.run([args.cli, "import", pascal, "-o", program], check=True, env=env)

    started = []
    try:
        started.append(subprocess.Popen([launcher, "--launch-immediately"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if shutil.which("openbox"):
            started.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        editor = subprocess.Popen([args.editor, program], env=env)
        started.append(editor)

        app = wait_for("the editor on the accessibility bus", find_editor)
        tree = wait_for("the diagram window's tree", lambda: find_role(app, "tree", say("Diagramm")))
        seen = read_tree(tree)
        expected = [(depth, role, say(name)) for depth, role, name in TREE]
        if seen != expected:
            fail("the diagram reads\n  " + "\n  ".join(map(str, seen)) + "\ninstead of\n  " +
                 "\n  ".join(map(str, expected)))

        # Every button of the tool bars and the speed slider has a name.
        for role in ("push button", "slider"):
            for _, node in descendants(app):
                if node.getRoleName() == role and not node.name:
                    parent = node.parent.name if node.parent else ""
                    fail(f"a {role} in '{parent}' has no name")
        if not find_role(app, "slider", say("Geschwindigkeit")):
            fail(f"the speed slider is not named '{say('Geschwindigkeit')}'")

        # The selection, followed through the events a screen reader speaks from.
        heard = []

        def on_event(event):
            if event.source is not None and event.source.getRoleName() == "table cell" and \
                    event.detail1 == 1:
                heard.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
        pump(0.5)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "Velmora"], env=env, capture_output=True, text=True,
                                timeout=TIMEOUT).stdout.split()
        if not window:
            fail("the editor's window is not on the X server")
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], env=env,
                       timeout=TIMEOUT)
        # The keys go to the diagram once it has the focus (on a busy machine that takes a while).
        wait_for("the focus in the diagram window",
                 lambda: tree.getState().contains(pyatspi.STATE_FOCUSED))
        for key, german in WALK:
            name = say(german)
            heard.clear()
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=env, check=True,
                           timeout=TIMEOUT)
            wait_for(f"the focus on '{name}' after {key}", lambda: name in heard)
            if heard[-1] != name:
                fail(f"after {key} the screen reader heard {heard}, last not '{name}'")
            if selected_names(tree) != [name]:
                fail(f"after {key} the selected items are {selected_names(tree)}, not ['{name}']")

        # Alt+Ab moves the loop after the decision; the reader sees the new order.
        subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+Down"], env=env, check=True,
                       timeout=TIMEOUT)

        def moved():
            names = [n for d, _, n in read_tree(tree) if d == 2]
            return names == [say("Anweisung: s := 0"), say("Entscheidung: x > 0"),
                             say("Zählschleife: i von 1 bis n")]

        wait_for("the loop after the decision after Alt+Ab", moved)
        if selected_names(tree) != [say("Zählschleife: i von 1 bis n")]:
            fail(f"after Alt+Ab the selection is {selected_names(tree)}")

        # Ending through the menu, as a screen reader user does: "Datei" → "Programm beenden".
        # The move is unsaved: the question that follows is answered "Verwerfen".
        quit_item = find_role(app, "menu item", say("Programm beenden"))
        if quit_item is None:
            fail(f"no menu item '{say('Programm beenden')}'")
        try:
            quit_item.queryAction().doAction(0)
        except GLib.GError:
            pass  # the question runs in the call: its answer comes after the time-out
        discard = wait_for("the question about the unsaved move",
                           lambda: find_role(app, "push button", say("Verwerfen")))
        try:
            discard.queryAction().doAction(0)
        except GLib.GError:
            pass  # the editor may be gone before it answers
        try:
            status = editor.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("the editor did not end after 'Programm beenden'")
        if status != 0:
            fail(f"the editor ended with status {status}")
        print("PASS: the diagram, the selection, a move and the controls read as expected")
        return 0
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
