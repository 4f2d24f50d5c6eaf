#!/usr/bin/python3
"""Uses Tovan as a blind user would, with a real screen reader: Orca, on
speech-dispatcher's dummy voice, listens on the accessibility bus, and the
test types on the keyboard and checks what Orca says (Orca's speech log).
It presses "=" in the V section and hears the result, changes an operand
and hears no stale result on "=", fills the parts box and hears each part
and the count; it tabs into V's result box and hears its whole text, as
the focus enters it and as it selects it; then, through the bus alone, it reads an exact count, a
formula box, a warning box and the binomial row's line count. Last it
reads the help as a document (F1, the arrows, Tab from link to link, Enter
on a link), opens the context menus with Shift+F10 and hears their
commands, hears a line of the row with its index, and hears "Càlcul" and
"Quant a..." by their titles as they open and the focus back as they close.
With a second working open in "Càlcul" it tabs through the window's parts
and picks the earlier working in the session's list with the arrows.

Usage: accessibility_test.py PATH/TO/tovan
Run it inside a D-Bus session with an X display and a private home
(run-accessibility-test sets all three up). TOVAN_ORCA_DEBUG=FILE keeps
Orca's debug log in FILE."""
import ast
import fcntl
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 60  # seconds for each step: a sanitizer build on two cores is slow

PARTS_NAME = "Parts n1..nk de Permutacions amb repetició"

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?: ?\{.*\})?$", re.DOTALL)


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None and found is not False:
            return found
        time.sleep(0.05)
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


def keys(*names):
    """Types keys as the keyboard does, into the window that has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True, timeout=TIMEOUT)


class Speech:
    """What Orca says, one utterance a line of its speech log (written by
    the customization that run_orca puts in its settings folder)."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self.read = 0

    def _update(self):
        try:
            with open(self.path, encoding="utf-8") as log:
                log.seek(self.read)
                chunk = log.read()
        except FileNotFoundError:
            return
        # Only whole lines: the writer may be in the middle of one.
        whole = chunk[: chunk.rfind("\n") + 1]
        self.read += len(whole.encode("utf-8"))
        for line in whole.splitlines():
            # "SPEECH OUTPUT: 'TEXT'", with the voice or its settings after
            # it for some.
            said = UTTERANCE.match(ast.literal_eval(line))
            if said:
                self.said.append(said.group(1))

    def mark(self):
        """The place in the speech from which the next wait looks."""
        self._update()
        return len(self.said)

    def wait(self, what, since):
        """The index of the first utterance from since that contains what."""

        def find():
            self._update()
            for index in range(since, len(self.said)):
                if what in self.said[index]:
                    return index + 1
            return None

        return wait_for("Orca to say %r (it said %r)" % (what, self.said[since:]), find) - 1

    def between(self, start, end):
        return self.said[start:end]


def run_speech_dispatcher(scratch, started):
    """speech-dispatcher with its dummy output module, on a socket of its
    own, with sound going nowhere (libao's null driver)."""
    config = os.path.join(scratch, "speech-dispatcher")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "dummy" "sd_dummy" ""\n'
                   'DefaultModule dummy\n')
    with open(os.path.join(os.environ["HOME"], ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    socket = os.path.join(scratch, "speechd.sock")
    with open(os.path.join(scratch, "speech-dispatcher.out"), "w") as log:
        started.append(subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0",
             "--communication-method", "unix_socket", "--socket-path", socket,
             "--config-dir", config, "--log-dir", scratch],
            stdout=log, stderr=subprocess.STDOUT))
    wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))
    return "unix_socket:" + socket


def run_orca(scratch, speech_address, started):
    settings = os.path.join(scratch, "orca")
    os.makedirs(settings)
    speech_log = os.path.join(scratch, "speech.log")
    # Orca logs each utterance to its "speech" logger, as its own regression
    # tests read it; one repr a line keeps utterances with line breaks whole.
    with open(os.path.join(settings, "orca-customizations.py"), "w") as custom:
        custom.write("import logging\n"
                     "_handler = logging.FileHandler(%r, encoding='utf-8')\n"
                     "_handler.setFormatter(logging.Formatter('%%(message)r'))\n"
                     "logging.getLogger('speech').addHandler(_handler)\n" % speech_log)
    env = dict(os.environ, SPEECHD_ADDRESS=speech_address)
    command = ["orca", "--user-prefs", settings]
    if os.environ.get("TOVAN_ORCA_DEBUG"):
        command += ["--debug-file", os.environ["TOVAN_ORCA_DEBUG"]]
    output = os.path.join(scratch, "orca.out")
    with open(output, "w") as log:
        orca = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
    started.append(orca)
    speech = Speech(speech_log)

    def ready():
        if orca.poll() is not None:
            with open(output) as log:
                raise AssertionError("Orca ended at its start: " + log.read())
        return speech.mark() > 0 and "Screen reader on" in speech.said[0]

    wait_for("Orca to start", ready)
    return speech


def orca_to_ourselves():
    """Orca runs once for each user: it will not start beside another.
    Waits for the lock that this test takes on every run for the user,
    then fails plainly if an Orca of the user's own is running. The lock
    lasts as long as the returned file stays open."""
    path = os.path.join(tempfile.gettempdir(), "tovan-orca-%d.lock" % os.getuid())
    lock = os.fdopen(os.open(path, os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW, 0o600), "r+")

    def locked():
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False

    deadline = time.monotonic() + 4 * TIMEOUT
    while not locked():
        if time.monotonic() > deadline:
            raise AssertionError("another run of this test kept Orca to itself too long")
        time.sleep(0.2)
    running = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                             capture_output=True, text=True).stdout.split()
    assert not running, ("an Orca of this user is running (pid %s), and Orca runs once for "
                         "each user: close it to run this test" % ", ".join(running))
    return lock


def stop(started):
    for process in reversed(started):
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def focus_window(pid):
    """Gives the window the keyboard focus, as a window manager would."""

    def window_id():
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                                "--name", "^Ravelda$"], capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    subprocess.run(["xdotool", "windowfocus", "--sync", wait_for("the window on the X server", window_id)],
                   check=True, timeout=TIMEOUT)


def with_orca(window, speech):
    # The window starts with the focus in V's m.
    speech.wait("m de Variacions", 0)
    typed = speech.mark()
    keys("5", "Tab", "2", "Tab")
    speech.wait("Calcula Variacions", typed)
    pressed = speech.mark()
    keys("space")
    speech.wait("Resultat: 20", pressed)
    keys("shift+Tab")
    back = speech.wait("n de Variacions", pressed)
    heard = [said for said in speech.between(pressed, back) if "Resultat: 20" in said]
    assert len(heard) == 1, "Orca said the result %d times: %r" % (len(heard), speech.between(pressed, back))
    print('Orca says %r after "=" in V, once' % heard[0])

    # n becomes 3 (the field's text is selected as the focus enters it):
    # the "=" no longer tells the outcome of 5 and 2.
    keys("3")
    changed = speech.mark()
    keys("Tab")
    speech.wait("Calcula Variacions", changed)
    keys("Tab")
    beyond = speech.wait("Resultat de Variacions", changed)
    stale = [said for said in speech.between(changed, beyond) if "Resultat: 20" in said]
    assert not stale, "back on \"=\" after a change Orca says %r" % stale
    assert named(window, "Calcula Variacions").description == "", "the \"=\" kept its outcome"
    print('back on "=" after n changed, Orca says no stale result')

    # The parts box: Tab runs m, "=", the result, then the box.
    moved = speech.mark()
    named(window, "m de Permutacions amb repetició").queryComponent().grabFocus()
    keys("5", "Tab", "Tab", "Tab")
    entered = speech.wait("Cap part", moved)
    assert PARTS_NAME in " ".join(speech.between(entered - 3, entered)), speech.said[entered - 3:]
    start = speech.mark()
    keys("3", "Return")
    speech.wait("Part afegida: 3; 1 part", start)
    keys("2", "Return")
    speech.wait("Part afegida: 2; 2 parts", start)
    print('Orca confirms each part: %r' % [s for s in speech.said[start:] if s.startswith("Part")])
    combo = next(node for node in descendants(window) if node.getRole() == pyatspi.ROLE_COMBO_BOX)
    keys("Down")  # picks the first line, "3"
    field = next(node for node in descendants(combo) if "EditableText" in pyatspi.listInterfaces(node))
    wait_for('the picked line "3" in the field', lambda: text_of(field) == "3")
    assert combo.name == PARTS_NAME, "with a line picked the parts box is called %r" % combo.name
    keys("shift+Tab")
    speech.wait("Resultat de Permutacions amb repetició", start)
    back = speech.mark()
    keys("Tab")
    count = speech.wait("2 parts", back)
    assert any(PARTS_NAME in said for said in speech.between(back, count)), speech.said[back:]
    print("entering the box again Orca says %r" % speech.between(back, count + 1))
    keys("shift+Tab", "shift+Tab")
    speech.wait("Calcula Permutacions amb repetició", back)
    pressed = speech.mark()
    keys("space")
    speech.wait("Resultat: 10", pressed)
    print('Orca says "Resultat: 10" for PR with m 5 and parts 3 and 2')


def result_box_reads_whole(window, speech):
    """Tabbing into a result box, Orca says its whole text, selected as the
    focus enters it, and again as the user selects it from its start."""
    for m, n, result in (("52", "5", "311875200"), ("20", "1", "20")):
        named(window, "m de Variacions").queryComponent().grabFocus()
        moved = speech.mark()
        keys("ctrl+a", *m, "Tab", "ctrl+a", *n, "Tab")
        speech.wait("Calcula Variacions", moved)
        pressed = speech.mark()
        keys("space")
        speech.wait("Resultat: " + result, pressed)
        entered = speech.mark()
        keys("Tab")
        said = speech.wait("selected.", entered)
        heard = [s for s in speech.between(entered, said + 1) if re.search(r"\d", s)]
        numbers = [re.findall(r"\d+", s) for s in heard]
        assert heard and all(found == [result] for found in numbers), \
            "entering V's result box %r Orca said %r" % (" " + result, speech.between(entered, said + 1))
        print("entering V's result box Orca says %r" % speech.said[said])
        line = speech.mark()
        keys("Home", "shift+End")
        spoken = speech.wait(result, line)
        assert re.findall(r"\d+", speech.said[spoken]) == [result], speech.between(line, spoken + 1)
        print("selecting it from its start Orca says %r" % speech.between(spoken, spoken + 2))


def through_the_bus(app, window, speech):
    set_text(named(window, "m de Combinacions"), "60")
    set_text(named(window, "n de Combinacions"), "30")
    press(named(window, "Calcula Combinacions"))
    combinations = named(window, "Resultat de Combinacions")
    exact = "Valor exacte: 118264581564861424 (el valor mostrat és arrodonit)"
    wait_for("the exact count of C(60,30)", lambda: combinations.description == exact)
    print("C(60,30) reads %r, described as %r" % (text_of(combinations), combinations.description))

    formula = "C igual a m factorial dividit per n factorial per m menys n factorial"
    assert named(window, formula) is not None, "no formula box reads %r" % formula
    print("a formula box reads %r" % formula)

    result = named(window, "Resultat de Variacions")
    kept = text_of(result)
    set_text(named(window, "n de Variacions"), "abc")
    warned = speech.mark()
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
    said = speech.wait("D'acord", warned)
    titles = [s for s in speech.between(warned, said + 1) if "Vm,n" in s]
    assert len(titles) == 1, "Orca said the warning's title %d times: %r" % (len(titles), speech.said[warned:])
    print("Orca says the warning's title once, as the box opens: %r" % titles[0])
    press(buttons[0])
    wait_for("the warning to close", lambda: None if named(app, "Vm,n") else True)
    assert text_of(result) == kept, "the result box lost its result"
    print("the warning closed; the result box still reads %r" % kept)
    button = named(window, "Calcula Variacions")
    wait_for('the "=" button to keep "Vm,n"', lambda: button.description == "Vm,n")
    print('the "=" now says %r' % button.description)

    set_text(named(window, "n del Binomi de Newton"), "4")
    listed = speech.mark()
    press(named(window, "Llista la fila del Binomi de Newton"))
    speech.wait("Resultat: la fila té 5 línies", listed)
    print('Orca says "Resultat: la fila té 5 línies" for the row of n = 4')


def said_in_order(speech, since, *words):
    """Waits for each of words, one after the other, from since; the index
    of the last one."""
    at = since
    for what in words:
        at = speech.wait(what, at) + 1
    return at - 1


def help_reads_as_a_document(window, speech):
    """F1 opens the help as a document: the arrows read it line by line,
    Tab names each link, Enter on a link to a section lands in its first
    box with its text selected, and a link within the page says its part."""
    box = named(window, "n de Permutacions")
    box.queryComponent().grabFocus()
    moved = speech.mark()
    keys("ctrl+a", "8")
    speech.wait("8", moved)
    opened = speech.mark()
    keys("F1")
    said = said_in_order(speech, opened, "Ajuda dialog", "Ajuda read only text", "Ajuda de Tovan")
    print("F1: Orca says %r" % speech.between(opened, said + 1))
    for line in ("Quin recompte he de fer?", "Responeu aquestes preguntes per ordre."):
        down = speech.mark()
        keys("Down")
        said = speech.wait(line, down)
        print("Down: Orca says %r" % speech.said[said])
    for link in ("fila del binomi de Newton", "com funciona",
                 "combinacions amb repetició, CR(m,n)", "com funciona", "permutacions, P(n)"):
        tab = speech.mark()
        keys("Tab")
        said = speech.wait("Enllaç: " + link, tab)
        print("Tab: Orca says %r" % speech.said[said])
    followed = speech.mark()
    keys("Return")
    said = said_in_order(speech, followed, "Ravelda frame", "n de Permutacions", "8")
    landing = speech.between(followed, said + 1)
    assert any("selected" in words for words in speech.between(said, said + 2)), landing
    print("Enter: Orca says %r" % speech.between(followed, said + 2))
    keys("7")
    wait_for("typing to replace the box's 8", lambda: text_of(box) == "7")
    print("typing 7 there leaves %r in the box" % text_of(box))

    back = speech.mark()
    keys("F1")
    speech.wait("Ajuda dialog", back)
    within = speech.mark()
    keys("Tab")
    speech.wait("Enllaç: com funciona", within)
    keys("Return")
    said = speech.wait("Permutacions, P(n)", within)
    print("Enter on a link within the page: Orca says %r" % speech.said[said])
    closed = speech.mark()
    keys("Escape")
    said = said_in_order(speech, closed, "Ravelda frame", "n de Permutacions")
    print("Esc: Orca says %r" % speech.between(closed, said + 1))


def menus_and_windows_are_spoken(window, speech):
    """Shift+F10 menus are spoken with their commands, and Esc from one says
    where the keyboard is again; "Càlcul" and "Quant a..." say their titles
    as they open and give the focus back as they close; a line of the row is
    read with its index."""
    set_text(named(window, "m de Variacions"), "5")
    set_text(named(window, "n de Variacions"), "2")
    press(named(window, "Calcula Variacions"))
    result = named(window, "Resultat de Variacions")
    wait_for("V(5,2) in its box", lambda: text_of(result).strip() == "20")
    entered = speech.mark()
    result.queryComponent().grabFocus()
    speech.wait("Resultat de Variacions", entered)
    menu = speech.mark()
    keys("shift+F10")
    said = speech.wait("Selecciona-ho tot", menu)
    print("Shift+F10 on V's result: Orca says %r" % speech.between(menu, said + 1))
    up = speech.mark()
    keys("Up")
    speech.wait("Mostra el càlcul", up)
    opened = speech.mark()
    keys("Return")
    said = said_in_order(speech, opened, "Càlcul dialog", "Càlcul read only text")
    print("\"Mostra el càlcul\": Orca says %r" % speech.between(opened, said + 1))
    closed = speech.mark()
    keys("Escape")
    said = said_in_order(speech, closed, "Ravelda frame", "Resultat de Variacions")
    print("Esc in \"Càlcul\": Orca says %r" % speech.between(closed, said + 1))

    set_text(named(window, "n del Binomi de Newton"), "8")
    press(named(window, "Llista la fila del Binomi de Newton"))
    row = named(window, "Fila del Binomi de Newton")
    wait_for("the row of n = 8", lambda: row.childCount == 9)
    # Into the list from its n, which follows it in the focus order.
    named(window, "n del Binomi de Newton").queryComponent().grabFocus()
    lines = speech.mark()
    keys("shift+Tab", "Down")
    said = speech.wait("i 1: 8", lines)
    print("Down in the row: Orca says %r" % speech.said[said])
    menu = speech.mark()
    keys("shift+F10")
    said = speech.wait("Copia la fila", menu)
    print("Shift+F10 on the row: Orca says %r" % speech.between(menu, said + 1))
    # Esc closes the menu and says where the keyboard is again.
    heard_after(speech, ("Escape",), "i 1: 8")
    wait_for("the row's menu to close", lambda: not any(
        node.getRole() == pyatspi.ROLE_POPUP_MENU and node.getState().contains(pyatspi.STATE_SHOWING)
        for node in descendants(pyatspi.Registry.getDesktop(0))))

    opened = speech.mark()
    keys("F10", "Down", "Return")
    said = said_in_order(speech, opened, "Quant a  Tovan dialog", "OK push button")
    print("\"Quant a...\": Orca says %r" % speech.between(opened, said + 1))
    closed = speech.mark()
    keys("Return")
    said = said_in_order(speech, closed, "Ravelda frame", "Fila del Binomi de Newton")
    print("OK in \"Quant a...\": Orca says %r" % speech.between(closed, said + 1))


def heard_after(speech, pressed, *words):
    """Presses the keys pressed and waits for Orca to say each of words in
    turn; shows what it said."""
    since = speech.mark()
    keys(*pressed)
    said = said_in_order(speech, since, *words)
    print("%s: Orca says %r" % (", ".join(pressed), speech.between(since, said + 1)))


def session_is_spoken(window, speech):
    """With two workings open, Tab in "Càlcul" reaches each part, heard with
    its name (the session's list with the working picked, the check box
    with its state); Up in the list picks the earlier one, heard, and the
    text shows it."""
    set_text(named(window, "m de Combinacions"), "52")
    set_text(named(window, "n de Combinacions"), "5")
    press(named(window, "Calcula Combinacions"))
    result = named(window, "Resultat de Combinacions")
    wait_for("C(52,5) in its box", lambda: text_of(result).strip() == "2598960")
    result.queryComponent().grabFocus()
    wait_for("the focus in C's result box", lambda: result.getState().contains(pyatspi.STATE_FOCUSED))
    heard_after(speech, ("shift+F10", "Up", "Return"),
                "Càlcul dialog", "Càlcul read only text", "Combinacions (Cm,n): C52,5")
    for part in ("Desa i imprimeix tots els càlculs check box not checked", "Copia-ho tot push button",
                 "Imprimeix… push button", "Desa… push button", "Tanca push button"):
        heard_after(speech, ("Tab",), part)
    heard_after(speech, ("Tab",), "Càlculs de la sessió", "2. Combinacions (Cm,n): C52,5")
    heard_after(speech, ("Up",), "1. Variacions (Vm,n): V5,2")
    sheet = named(pyatspi.Registry.getDesktop(0), "Càlcul", pyatspi.ROLE_TEXT)
    wait_for("the text to show V5,2", lambda: text_of(sheet).startswith("Variacions (Vm,n): V5,2\n"))
    heard_after(speech, ("Tab", "Tab"),
                "Buida la llista push button", "Càlcul read only text", "Variacions (Vm,n): V5,2")
    heard_after(speech, ("Escape",), "Ravelda frame", "Resultat de Combinacions")


def main():
    program = sys.argv[1]
    started = []
    with tempfile.TemporaryDirectory() as scratch:
        speech = None
        lock = orca_to_ourselves()
        try:
            address = run_speech_dispatcher(scratch, started)
            speech = run_orca(scratch, address, started)
            workdir = os.path.join(scratch, "work")
            os.makedirs(workdir)
            env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
            proc = subprocess.Popen([program], cwd=workdir, env=env)
            started.append(proc)
            app = wait_for("the program on the accessibility bus", lambda: application(proc.pid))
            window = wait_for('the window "Ravelda"', lambda: named(app, "Ravelda", pyatspi.ROLE_FRAME))
            focus_window(proc.pid)
            with_orca(window, speech)
            result_box_reads_whole(window, speech)
            through_the_bus(app, window, speech)
            # The warning, pressed through the bus, took the keyboard along.
            focus_window(proc.pid)
            help_reads_as_a_document(window, speech)
            menus_and_windows_are_spoken(window, speech)
            session_is_spoken(window, speech)
            print("accessibility: 1 passed, 0 failed")
        except BaseException:
            if speech is not None:
                speech.mark()
                print("Orca's last words: %r" % speech.said[-30:], file=sys.stderr)
            raise
        finally:
            stop(started)
            lock.close()


if __name__ == "__main__":
    main()
