"""The texts of the program's message boxes, from Wine's msgbox trace (the only way to read a box's
text from outside the program), turned back into the program's bytes and escaped as the
simulator's event log escapes them.

Wine shows the box's ANSI text through the ANSI code page and traces it as L"..." with \\n, \\r,
\\t, \\", \\\\ and four-hex-digit escapes. In code page 949 the characters are encoded to 949
again; in 1252 every byte from 0xA0 up stays the same character (as the Korean texts' bytes all
are), so the character's number is the byte.
"""

import re

TRACE = re.compile(rb'trace:msgbox:MSGBOX_OnInit L"(.*)"\r?$')
ESCAPE = re.compile(r'\\(n|r|t|"|\\|[0-9a-fA-F]{4})|(.)', re.S)
NAMED = {"n": 10, "r": 13, "t": 9, '"': 34, "\\": 92}


def traced_texts(program_log):
    """Every traced box text in the log, in order, as characters."""
    texts = []
    with open(program_log, "rb") as log:
        for line in log:
            found = TRACE.search(line.rstrip(b"\n"))
            if not found:
                continue
            text = ""
            for escape, plain in ESCAPE.findall(found.group(1).decode("latin-1")):
                if plain:
                    text += plain
                else:
                    text += chr(NAMED[escape] if escape in NAMED else int(escape, 16))
            texts.append(text)
    return texts


def logged_form(text, codepage):
    """The text as the simulator's log writes the program's bytes."""
    if codepage == 949:
        codes = list(text.encode("cp949", errors="replace"))
    else:
        codes = [ord(c) for c in text]
    out = ""
    for c in codes:
        if c == 10:
            out += "\\n"
        elif c == 92:
            out += "\\\\"
        elif c == 34:
            out += '\\"'
        elif c > 255:
            out += f"\\u{{{c:04X}}}"
        elif c < 32 or c >= 127:
            out += f"\\x{c:02X}"
        else:
            out += chr(c)
    return out
