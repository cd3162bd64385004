#!/usr/bin/python3
"""Starts apertium-apy for Quillora's Magic Rewrite on the loopback interface only.

apertium-apy has no option for the address it listens on and binds every
interface; this launcher binds its HTTP server to 127.0.0.1 before handing
over to its own main(). It ends with the program that started it.

Usage: translation-service.py PORT MODES_DIRECTORY
"""
import ctypes
import os
import signal
import sys

PR_SET_PDEATHSIG = 1


def end_with_parent():
    parent = os.environ.get("QUILLORA_PARENT_PID")
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass
    # The parent may have gone between the fork and the prctl call.
    if parent and os.getppid() != int(parent):
        sys.exit(1)


def bind_to_loopback():
    import tornado.httpserver

    original_bind = tornado.httpserver.HTTPServer.bind

    def bind(self, port, address=None, *args, **kwargs):
        return original_bind(self, port, "127.0.0.1", *args, **kwargs)

    tornado.httpserver.HTTPServer.bind = bind


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    end_with_parent()
    bind_to_loopback()
    port, modes = sys.argv[1], sys.argv[2]
    # apy reads its arguments from sys.argv when it is imported.
    sys.argv = ["apertium-apy", "--port", port, "--timeout", "30", modes]
    from apertium_apy import apy
    return apy.main()


if __name__ == "__main__":
    sys.exit(main())
