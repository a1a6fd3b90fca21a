#!/usr/bin/env python3
"""The real quorrin program walked along the weights road by key presses, on the X display it is given.

Starts quorrin-scale-sim (statuses 0, 1, 7, 255) and a local web page for the Internet check, starts
quorrin on them as the README's run command does, and types what a user types: Next on the welcome and
requirements pages, a letter for the model, the weight, Return on each message box, Exit at the end. Key
presses go through the X server's XTest extension. The program has no way to tell an outside process what
it shows, so the walk watches the window titles (xwininfo) and the X input focus, with generous time
limits, and types into a window only once it is on screen and has the focus.

usage: walk_app.py QUORRIN QUORRIN_SCALE_SIM   (run under xvfb-run; exit status 0 when the walk succeeded)
"""
import ctypes
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

QUORRIN, SIM = sys.argv[1], sys.argv[2]


class Keyboard:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                            ctypes.POINTER(ctypes.c_int)]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("walk_app: no X display")

    def _code(self, name):
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))

    def press(self, name, alt=False):
        alt_code = self._code("Alt_L")
        code = self._code(name)
        if alt:
            self.xtst.XTestFakeKeyEvent(self.display, alt_code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        if alt:
            self.xtst.XTestFakeKeyEvent(self.display, alt_code, 0, 0)
        # Wait until the server has taken the events: the keys then reach the program in this order.
        self.x11.XSync(self.display, 0)

    def has_focus(self, window_id):
        """True when the input focus is on this top-level window or inside it."""
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        window, target = focus.value, int(window_id, 16)
        root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
        while window > 1:  # 0 is None, 1 is PointerRoot
            if window == target:
                return True
            if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                       ctypes.byref(children), ctypes.byref(count)):
                return False
            if children.value:
                self.x11.XFree(children)
            if window == root.value:
                return False
            window = parent.value
        return False


def windows():
    """(id, title) of every top-level window with a title, mapped or not."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    return re.findall(r'^\s+(0x[0-9a-f]+) "([^"]*)": \(', tree, re.M)


def viewable(window_id):
    info = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True).stdout
    return "IsViewable" in info


def wait_for(keys, title, limit, exclude=(), focus=True):
    """Waits until a window with this title, not one of `exclude`, is on screen, and with `focus` until it
    has the input focus too (so that the next key press goes to it); returns its id."""
    end = time.time() + limit
    while time.time() < end:
        for window_id, t in windows():
            if t == title and window_id not in exclude and viewable(window_id) and (not focus or keys.has_focus(window_id)):
                return window_id
        time.sleep(0.1)  # polling interval
    sys.exit("walk_app: no window %r%s within %d s; windows: %s"
             % (title, " with the focus" if focus else "", limit, sorted(t for _, t in windows())))


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.end_headers()

    def log_message(self, *args):
        pass


def main():
    site = http.server.HTTPServer(("127.0.0.1", 0), Page)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    work = tempfile.mkdtemp(prefix="quorrin-walk-")
    log = os.path.join(work, "frames.log")
    sim = subprocess.Popen([SIM, "--statuses", "0,1,7,255", "--log", log], stdout=subprocess.PIPE,
                           stdin=subprocess.PIPE, text=True)
    device = sim.stdout.readline().strip()
    app = subprocess.Popen([QUORRIN, "--port", device, "--probe-url", "http://127.0.0.1:%d" % site.server_port])
    keys = Keyboard()
    try:
        startup = wait_for(keys, "Quorrin", 20, focus=False)
        welcome = wait_for(keys, "Quorrin", 30, exclude=(startup,))  # the start-up page gives way to it
        keys.press("n", alt=True)
        wait_for(keys, "Quorrin", 10, exclude=(startup, welcome))  # the requirements page
        keys.press("n", alt=True)
        wait_for(keys, "Select Model and Connect Scale to PC", 10)
        keys.press("g")  # the model list has the focus: Germany
        keys.press("n", alt=True)
        wait_for(keys, "Select Calibration Option", 20)
        keys.press("n", alt=True)  # weights
        wait_for(keys, "Provide Weight Details", 10)
        for digit in "2000":
            keys.press(digit)
        keys.press("n", alt=True)
        wait_for(keys, "Calibrate Scale", 10)
        keys.press("n", alt=True)
        for box in ("Prepare Weights", "Place Weight", "Successful Calibration"):
            wait_for(keys, box, 30)
            keys.press("Return")
        wait_for(keys, "Updating Scale Information...", 10, focus=False)
        wait_for(keys, "Successful Scale Calibration", 20)
        keys.press("x", alt=True)  # Exit ends the program
        code = app.wait(timeout=10)
    finally:
        if app.poll() is None:
            app.kill()
        sim.stdin.close()
        sim.wait(timeout=10)
        site.shutdown()
    frames = open(log).read().split("\n")
    frames = [f for f in frames if f]
    print("\n".join(frames))
    expected = ["B4 07 00", "69 01 00 00 07 D0 EF 41"] + ["69 01 00 00 00 00 BD AB"] * 4
    if code != 0 or frames != expected:
        sys.exit("walk_app: exit status %s, frames %s" % (code, frames))
    print("walked from start-up to the success page and out by Exit")


main()
