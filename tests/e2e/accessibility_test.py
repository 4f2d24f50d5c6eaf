#!/usr/bin/python3
"""Uses Tovan as a screen reader would, through the AT-SPI accessibility bus:
finds the window "Ravelda", fills the V section, presses its "=", reads the
result, then triggers a warning, reads its title and text, and closes it.

Usage: accessibility_test.py PATH/TO/tovan
Run it inside a D-Bus session with an X display (run-accessibility-test
sets both up)."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 60  # seconds for each step: a sanitizer build on two cores is slow


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(root, name, role=None):
    for node in descendants(root):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def set_text(node, text):
    editable = node.queryEditableText()
    editable.setTextContents(text)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = names.index("Press") if "Press" in names else 0
    action.doAction(index)


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    with tempfile.TemporaryDirectory() as workdir:
        proc = subprocess.Popen([program], cwd=workdir, env=env)
        try:
            app = wait_for("the program on the accessibility bus", lambda: application(proc.pid))
            window = wait_for('the window "Ravelda"', lambda: named(app, "Ravelda", pyatspi.ROLE_FRAME))

            set_text(named(window, "m de Variacions"), "5")
            set_text(named(window, "n de Variacions"), "2")
            press(named(window, "Calcula Variacions"))
            result = named(window, "Resultat de Variacions")
            wait_for('" 20" in the result box', lambda: text_of(result) == " 20" or None)
            print('V(5,2) reads " 20"')
            button = named(window, "Calcula Variacions")
            wait_for('the "=" button to say "Resultat: 20"',
                     lambda: button.description == "Resultat: 20" or None)
            print('the focused "=" says %r' % button.description)

            set_text(named(window, "m de Combinacions"), "60")
            set_text(named(window, "n de Combinacions"), "30")
            press(named(window, "Calcula Combinacions"))
            combinations = named(window, "Resultat de Combinacions")
            exact = "Valor exacte: 118264581564861424 (el valor mostrat és arrodonit)"
            wait_for("the exact count of C(60,30)", lambda: combinations.description == exact or None)
            print("C(60,30) reads %r, described as %r" % (text_of(combinations), combinations.description))

            combo = next(node for node in descendants(window) if node.getRole() == pyatspi.ROLE_COMBO_BOX)
            field = next(node for node in descendants(combo) if "EditableText" in pyatspi.listInterfaces(node))
            set_text(field, "3")
            parts_name = "Parts n1..nk de Permutacions amb repetició"
            wait_for("the parts box to keep its name", lambda: combo.description == parts_name or None)
            assert field.name == parts_name, "the parts field reads %r" % field.name
            print("the parts box, holding %r, is still %r" % (text_of(field), combo.description))

            formula = "C igual a m factorial dividit per n factorial per m menys n factorial"
            assert named(window, formula) is not None, "no formula box reads %r" % formula
            print("a formula box reads %r" % formula)

            set_text(named(window, "n de Variacions"), "abc")
            press(named(window, "Calcula Variacions"))
            alert = wait_for("the warning", lambda: named(app, "Vm,n"))
            texts = [node.name for node in descendants(alert) if node.getRole() == pyatspi.ROLE_LABEL]
            texts += [text_of(node) for node in descendants(alert)
                      if node.getRole() == pyatspi.ROLE_LABEL and "Text" in pyatspi.listInterfaces(node)]
            wanted = "m i n han de ser enters positius\n i m>n"
            assert any(wanted == text for text in texts), "warning text not found in %r" % texts
            print('the warning "Vm,n" reads %r' % wanted)
            buttons = [node for node in descendants(alert) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            assert len(buttons) == 1, "the warning has %d buttons" % len(buttons)
            assert buttons[0].name == "D'acord", "the warning's button reads %r" % buttons[0].name
            print("the warning's one button reads %r" % buttons[0].name)
            press(buttons[0])
            wait_for("the warning to close", lambda: None if named(app, "Vm,n") else True)
            assert text_of(result) == " 20", "the result box lost its result"
            print("the warning closed; the result box still reads \" 20\"")
            wait_for('the "=" button to say "Vm,n"', lambda: button.description == "Vm,n" or None)
            print('the "=" now says %r' % button.description)
            print("accessibility: 1 passed, 0 failed")
        finally:
            proc.terminate()
            proc.wait(timeout=10)


if __name__ == "__main__":
    main()
