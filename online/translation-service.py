#!/usr/bin/python3
"""Starts apertium-apy for Quillora's Magic Rewrite on the loopback interface only.

apertium-apy has no option for the address it listens on and binds every
interface; this launcher binds its HTTP server to 127.0.0.1 before handing
over to its own main(). The program that starts it has the system end it
when the program ends.

Usage: translation-service.py PORT MODES_DIRECTORY
"""
import sys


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
    bind_to_loopback()
    port, modes = sys.argv[1], sys.argv[2]
    # apy reads its arguments from sys.argv when it is imported.
    sys.argv = ["apertium-apy", "--port", port, "--timeout", "30", modes]
    from apertium_apy import apy
    return apy.main()


if __name__ == "__main__":
    sys.exit(main())
