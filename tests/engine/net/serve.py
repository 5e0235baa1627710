"""Local servers for the download tests, bound to 127.0.0.1 on a free port.

    serve.py http DIR     files of DIR over HTTP
    serve.py ftp DIR      files of DIR over anonymous FTP
    serve.py drop SIZE    an HTTP server that promises SIZE bytes and hangs up
                          after the first few hundred

Prints "PORT n" once it listens, then serves until it is killed.
"""

import functools
import http.server
import socketserver
import sys


def announce(port):
    print(f"PORT {port}", flush=True)


class QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def http_files(folder):
    handler = functools.partial(QuietFiles, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        announce(server.server_address[1])
        server.serve_forever()


def ftp_files(folder):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(folder)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    announce(server.socket.getsockname()[1])
    server.serve_forever()


def drop(size):
    class Dropping(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_HEAD(self):
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()

        def do_GET(self):
            self.do_HEAD()
            self.wfile.write(b"x" * 300)
            self.wfile.flush()
            self.close_connection = True

    with socketserver.TCPServer(("127.0.0.1", 0), Dropping) as server:
        announce(server.server_address[1])
        server.serve_forever()


if __name__ == "__main__":
    mode, arg = sys.argv[1], sys.argv[2]
    {"http": http_files, "ftp": ftp_files}.get(mode, lambda a: drop(int(a)))(arg)
