#!/usr/bin/env python3
"""ptys.py pair|silent: pseudo-terminals for Wine's COM ports in scripts/windows-check.sh.

pair    two pseudo-terminals joined like a null-modem cable: what one end's program writes, the other's reads.
silent  one pseudo-terminal on which nothing ever answers.

Prints the device path(s) on the first line, separated by a space, and runs until killed."""
import os
import pty
import select
import sys
import tty


def open_pty():
    master, slave = pty.openpty()
    tty.setraw(slave)
    return master, slave, os.ttyname(slave)


def main():
    mode = sys.argv[1] if len(sys.argv) == 2 else ""
    if mode == "silent":
        _, _, name = open_pty()
        print(name, flush=True)
        while True:
            select.select([], [], [])
    if mode != "pair":
        sys.exit("usage: ptys.py pair|silent")
    a, _, name_a = open_pty()
    b, _, name_b = open_pty()
    print(name_a, name_b, flush=True)
    other = {a: b, b: a}
    while True:
        ready, _, _ = select.select([a, b], [], [])
        for fd in ready:
            try:
                data = os.read(fd, 4096)
            except OSError:  # the far end is closed for a moment between two programs: nothing to carry
                continue
            os.write(other[fd], data)


main()
