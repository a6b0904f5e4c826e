"""The X server the Windows program shows itself on, as the player sees and drives it: the
program's top-level windows, the keyboard focus, and the pen and the keys through XTEST.

A window may go at any moment (a box closes, Wine replaces a window): every request about one
answers "not there" then, never an X error, so that the caller's wait simply looks again.
"""

import time

from Xlib import X, XK, display, error
from Xlib.ext import xtest

# xdotool's pause between two keys; Wine reads a press and its release as one stroke without it
# too, but a box's keyboard handling is not hurried.
KEY_PAUSE = 0.012


class TopWindow:
    """A viewable top-level window of the program, as one look found it."""

    def __init__(self, window_id, title, x, y, width, height):
        self.id = window_id
        self.title = title
        self.x, self.y, self.width, self.height = x, y, width, height

    def geometry(self):
        return f"X={self.x} Y={self.y} WIDTH={self.width} HEIGHT={self.height}"


class XScreen:
    def __init__(self):
        self.display = display.Display()
        if not self.display.has_extension("XTEST"):
            raise RuntimeError("the X server has no XTEST extension")
        self.root = self.display.screen().root
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.name_atom = self.display.intern_atom("_NET_WM_NAME")
        self.utf8_atom = self.display.intern_atom("UTF8_STRING")

    def _title(self, window):
        """The window's title, or None while it has none that can be read."""
        prop = window.get_full_property(self.name_atom, self.utf8_atom)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        if isinstance(name, bytes):
            name = name.decode("latin-1")
        return name or None

    def program_windows(self, pid):
        """The program's viewable top-level windows that have a title, in stacking order; with
        pid None, every program's (for a program started through a launcher or the shell)."""
        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        for window in children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if pid is not None:
                    owner = window.get_full_property(self.pid_atom, X.AnyPropertyType)
                    if owner is None or not owner.value or owner.value[0] != pid:
                        continue
                title = self._title(window)
                if title is None:
                    continue
                geometry = window.get_geometry()
                origin = window.translate_coords(self.root, 0, 0)
                # translate_coords gives the root's origin in the window: the negated position.
                found.append(TopWindow(window.id, title, -origin.x, -origin.y,
                                       geometry.width, geometry.height))
            except (error.XError, AttributeError):
                continue  # it went while we looked
        return found

    def is_viewable(self, window_id):
        window = self.display.create_resource_object("window", window_id)
        try:
            return window.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def focus_window(self):
        focus = self.display.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def take_focus(self, window_id):
        """Gives the window the keyboard focus; true once the server says it has it."""
        catcher = error.CatchError(error.BadWindow, error.BadMatch, error.BadValue)
        self.display.set_input_focus(window_id, X.RevertToParent, X.CurrentTime, onerror=catcher)
        self.display.sync()
        return catcher.get_error() is None and self.focus_window() == window_id

    def blue_pixels(self, left, top, right, bottom):
        """How many pixels of the screen in left <= x < right, top <= y < bottom are pure blue,
        the ink of the crosses (the screen is 24 bits deep in 32-bit pixels, blue first)."""
        image = self.root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return sum(1 for i in range(0, len(data) - 3, 4)
                   if data[i] == 0xFF and data[i + 1] == 0 and data[i + 2] == 0)

    def pointer(self):
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def move_pointer(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def button(self, number, pressed):
        xtest.fake_input(self.display, X.ButtonPress if pressed else X.ButtonRelease, number)
        self.display.sync()

    def _keycode(self, keysym):
        """The key for a keysym and whether Shift is needed for it."""
        keycode = self.display.keysym_to_keycode(keysym)
        if keycode == 0:
            return None, False
        shifted = (self.display.keycode_to_keysym(keycode, 0) != keysym and
                   self.display.keycode_to_keysym(keycode, 1) == keysym)
        return keycode, shifted

    def key_names_known(self, chord):
        return all(self._keycode(keysym_of(name))[0] for name in chord.split("+"))

    def press_chord(self, chord):
        """A key with its modifiers, "alt+F4", "Escape", "0x61": pressed in order, released in
        reverse, each with Shift added where the keyboard map wants it."""
        codes = []
        for name in chord.split("+"):
            keycode, shifted = self._keycode(keysym_of(name))
            if keycode is None:
                raise ValueError(f"no key types {name}")
            if shifted:
                codes.append(self.display.keysym_to_keycode(XK.XK_Shift_L))
            codes.append(keycode)
        for keycode in codes:
            xtest.fake_input(self.display, X.KeyPress, keycode)
            self.display.sync()
            time.sleep(KEY_PAUSE)
        for keycode in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, keycode)
            self.display.sync()
            time.sleep(KEY_PAUSE)


MODIFIERS = {"alt": XK.XK_Alt_L, "shift": XK.XK_Shift_L, "ctrl": XK.XK_Control_L}


def keysym_of(name):
    if name in MODIFIERS:
        return MODIFIERS[name]
    if name.startswith("0x"):
        return int(name, 16)  # a Latin-1 character's keysym is its code
    keysym = XK.string_to_keysym(name)
    if keysym == 0:
        raise ValueError(f"unknown key name {name}")
    return keysym
