#!/usr/bin/python3
# A static host with Python's own server and its default headers (each file's Last-Modified
# from its time on disk, no Cache-Control), on 127.0.0.1 at the given port (0: a free one), which
# it prints; with a policy, every answer carries it as the Content-Security-Policy too.
#   static_server.py FOLDER PORT [POLICY]
import functools
import http.server
import sys

folder, port = sys.argv[1], int(sys.argv[2])
policy = sys.argv[3] if len(sys.argv) > 3 else None


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        if policy:
            self.send_header("Content-Security-Policy", policy)
        super().end_headers()

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
print(server.server_address[1], flush=True)
server.serve_forever()
