"""Browser test of the web build: plays easy level 1 to the win with touches in headless Chromium, then
checks that the saved progress survives a reload of the page; opens boards from the page's address
(?level=CODE), a good code and bad ones; and loads the page once as a first visit over a throttled network,
served as scripts/web/serve.py serves it: compressed, its own files only, a progress bar until the game draws.

The progress is read where the game keeps it: the page's preference store, the SQLite file that the
game mounts on IndexedDB (SDL's preference folder, /libsdl/tavrel/tavrel/prefs.sqlite). The test copies
it out of the page's file system and reads it with Python's sqlite3: after the win (still in memory),
then after a reload, when the file can only have come back from IndexedDB.

Settings (environment):
  TAVREL_WEB_BUILD       folder with tavrel.html, .js, .wasm, .data (default: build-web/game)
  TAVREL_WEB_SCREENSHOT  where the picture of the won level goes (default: <build>/win.png)
  CHROMIUM               the browser to run (default: chromium on PATH)
GameRun: python3 tests/web/play_test.py
"""
import gzip
import http.client
import json
import os
import sqlite3
import sys
import tempfile
import threading
import time
import unittest
import base64

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
import devtools  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

BUILD = os.environ.get("TAVREL_WEB_BUILD", os.path.join(ROOT, "build-web", "game"))
SCREENSHOT = os.environ.get("TAVREL_WEB_SCREENSHOT", os.path.join(BUILD, "win.png"))
PREFS_FILE = "/libsdl/tavrel/tavrel/prefs.sqlite"

# The page at the game's own window size (9:16): the canvas then fills it one to one.
WIDTH, HEIGHT = 540, 960
# Where the layout puts things at that size (window pixels; the native replay
# tests/cli/win_easy_level1.replay touches the same cells): the main menu's play button, and the board
# of a 6x6 level: its top-left cell corner and the side of a cell.
PLAY_BUTTON = (170, 505)  # left of its label, on the green
EASY_BUTTON = (270, 290)  # on the level menu's difficulty panel
LEVEL_1_BUTTON = (95, 170)  # the first of the easy level grid
BOARD_LEFT, BOARD_TOP, CELL = 55.0, 285.0, 400.0 / 6
# The bar under the board: the rows of its labels' text, "MOVES n" from the left and "PAR n" after it.
BAR_ROWS, MOVES_COLUMNS, PAR_COLUMNS = (725, 775), (40, 225), (225, 395)
# The main menu's notice: a point of its body clear of text, and its OK button.
NOTICE_BODY, NOTICE_OK = (100, 510), (270, 572)
# The code of expert level 60, a 6x6 board of 51 moves at the least.
EXPERT_60_CODE = "63WY78DNX"


def easy_level_1():
    """The first record of the easy catalogue: blocks (the start block first), exit, size."""
    with open(os.path.join(ROOT, "assets", "tavrel", "0.txt")) as f:
        return json.loads(f.readline())


def expert_level_60():
    with open(os.path.join(ROOT, "assets", "tavrel", "4.txt")) as f:
        return json.loads(f.readlines()[59])


def layout(level):
    """The board's cells as drawn, top row first: S the start block, - a block lying across, | one standing up, . empty."""
    rows = [["."] * level["w"] for _ in range(level["h"])]
    for index, b in enumerate(level["b"]):
        mark = "S" if index == 0 else "-" if b["w"] > 1 else "|"
        for i in range(b["w"]):
            for j in range(b["h"]):
                rows[level["h"] - 1 - (b["y"] + j)][b["x"] + i] = mark
    return ["".join(row) for row in rows]


def cell_kind(rgb):
    """What a cell's centre shows: the red start block, the wooden blocks that lie across, the steel ones that stand."""
    r, g, b = rgb
    if reddish(rgb):
        return "S"
    if max(rgb) < 90:
        return "."
    if r > 200 and g > 150 and b < 130:
        return "-"
    if b > r and 80 < r < 150:
        return "|"
    return "?"


def glyphs(at, columns):
    """The glyphs of the bar's text between two columns, split at columns without any: each the set of its light
    pixels (x, y) from its left and top edges. Light is half-way from the dark outline to the fill, for the white of
    the move counter and the yellow of the par alike."""
    top, bottom = BAR_ROWS
    lit = [[min(at(x, y)[:2]) > 150 for y in range(top, bottom)] for x in range(*columns)]
    found, current = [], []
    for column in lit + [[False]]:
        if any(column):
            current.append(column)
        elif current:
            rows = [y for y in range(len(current[0])) if any(c[y] for c in current)]
            found.append({(x, y - rows[0]) for x, c in enumerate(current) for y in range(len(c)) if c[y]})
            current = []
    return found


def same_glyph(a, b):
    """Whether two glyph masks are one character, up to a pixel's shift of their edges."""
    best = min(len(a ^ {(x + dx, y + dy) for x, y in b}) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return best <= 0.15 * max(len(a), len(b))


def cell_centre(level, x, y):
    """Window pixel at the centre of board cell (x, y); records count rows from the bottom."""
    return BOARD_LEFT + (x + 0.5) * CELL, BOARD_TOP + (level["h"] - 1 - y + 0.5) * CELL


def plan(level):
    """The drags that win a level whose only obstacles are upright blocks across the start block's path:
    each moves off the start row (up when there is room, else down), then the start block slides to the
    right edge at the exit. Each drag: (block index, dx, dy) in cells, dy up."""
    blocks, width, height = level["b"], level["w"], level["h"]
    start = blocks[0]
    assert start["h"] == 1 and level["e"]["y"] == start["y"] and level["e"]["x"] == width, "exit on the start row's right"

    def occupied(index):
        b = blocks[index]
        return {(b["x"] + i, b["y"] + j) for i in range(b["w"]) for j in range(b["h"])}

    drags = []
    row = start["y"]
    for index, b in enumerate(blocks[1:], 1):
        if not (b["x"] >= start["x"] + start["w"] and b["y"] <= row < b["y"] + b["h"]):
            continue
        assert b["w"] == 1, f"block {index} lies along the start row: not a level this plan solves"
        others = set().union(*(occupied(i) for i in range(len(blocks)) if i != index))
        for new_y in (row + 1, row - b["h"]):
            cells = {(b["x"], new_y + j) for j in range(b["h"])}
            if 0 <= new_y and new_y + b["h"] <= height and not cells & others:
                drags.append((index, 0, new_y - b["y"]))
                b = dict(b, y=new_y)
                blocks = blocks[:index] + [b] + blocks[index + 1:]
                break
        else:
            raise AssertionError(f"block {index} cannot leave the start row")
    drags.append((0, width - start["w"] - start["x"], 0))
    return drags


def reddish(rgb):
    r, g, b = rgb
    return r > 170 and r - g > 80 and r - b > 80


def start_server():
    """The page served by scripts/web/serve.py on a free port of 127.0.0.1, in a thread of this process."""
    server = serve.make_server(BUILD, 0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def need_page():
    if not os.path.exists(os.path.join(BUILD, "tavrel.html")):
        raise unittest.SkipTest(f"no browser build at {BUILD}: see scripts/web/README.md")


def page_sizes():
    """The served files' bytes: (as sent compressed where a .gz is beside them, unpacked)."""
    sent = unpacked = 0
    for name in serve.PAGE_FILES:
        path = os.path.join(BUILD, name)
        unpacked += os.path.getsize(path)
        sent += os.path.getsize(path + ".gz" if os.path.exists(path + ".gz") else path)
    return sent, unpacked


# The files the build compresses (all but the PNG icon) and the page's loads that must come compressed.
COMPRESSED = ("tavrel.html", "tavrel.js", "tavrel.wasm", "tavrel.data", "favicon.svg")
# Build-folder files and paths that try to leave the list of names: each must be a plain 404.
NOT_SERVED = ("/CMakeCache.txt", "/compile_commands.json", "/build.ninja", "/win.png", "/", "/src/",
              "/tavrel.wasm.gz", "/tavrel.html/", "/./tavrel.html", "//CMakeCache.txt", "/../CMakeCache.txt",
              "/%2e%2e/CMakeCache.txt", "/TAVREL.HTML", "/tavrel.html%00", "/..%2fCMakeCache.txt", "/etc/passwd")


class PageServingTest(unittest.TestCase):
    """scripts/web/serve.py over plain HTTP: the page's own files, compressed when the request allows it."""

    @classmethod
    def setUpClass(cls):
        need_page()
        cls.server = start_server()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=30)
        try:
            connection.request(method, path, headers=headers or {})
            response = connection.getresponse()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
        finally:
            connection.close()

    def test_each_page_file_comes_with_its_type_compressed_only_when_asked(self):
        for name, kind in serve.PAGE_FILES.items():
            with self.subTest(name=name):
                with open(os.path.join(BUILD, name), "rb") as f:
                    plain = f.read()
                status, headers, body = self.get("/" + name, {"Accept-Encoding": "gzip, deflate, br"})
                self.assertEqual(status, 200)
                self.assertEqual(headers["content-type"], kind)
                self.assertEqual(int(headers["content-length"]), len(body))
                if name in COMPRESSED:
                    self.assertEqual(headers.get("content-encoding"), "gzip")
                    self.assertEqual(gzip.decompress(body), plain)
                    # gzip -n: neither a file name nor a time in the header, so a build gives the same bytes.
                    self.assertEqual(body[4:8], b"\0\0\0\0", "a time in the .gz header")
                    self.assertFalse(body[3] & 0x08, "a file name in the .gz header")
                    self.assertLess(len(body), len(plain))
                else:
                    self.assertNotIn("content-encoding", headers)
                    self.assertEqual(body, plain)
                for refused in ({}, {"Accept-Encoding": "gzip;q=0, identity"}, {"Accept-Encoding": "br"}):
                    status, headers, body = self.get("/" + name, refused)
                    self.assertEqual((status, headers.get("content-encoding"), body), (200, None, plain), refused)
        self.assertEqual(self.get("/tavrel.wasm", {"Accept-Encoding": "gzip"}, "HEAD")[1]["content-type"], "application/wasm")
        status, _, body = self.get("/tavrel.html?level=63WY78DNX&date=2025-03-01")
        self.assertEqual(status, 200)
        self.assertIn(b'id="progress"', body)

    def test_no_other_file_or_path_is_served(self):
        self.assertTrue(os.path.exists(os.path.join(BUILD, "CMakeCache.txt")))
        for path in NOT_SERVED:
            with self.subTest(path=path):
                for method in ("GET", "HEAD"):
                    status, headers, body = self.get(path, {"Accept-Encoding": "gzip"}, method)
                    self.assertEqual(status, 404, f"{method} {path}")
                    self.assertNotIn("content-encoding", headers)
                    self.assertEqual(body, b"not found\n" if method == "GET" else b"")


# Run in the page before its own scripts: records the progress bar at each change of the page, and the first draw
# on the canvas (WebGL, or the 2D context of SDL's software renderer) with the bar as it was then.
LOAD_RECORDER = """
(() => {
  const load = window.tavrelTestLoad = { states: [], firstFrame: null };
  const bar = () => {
    const progress = document.getElementById('progress'), text = document.getElementById('status-text');
    return progress && { shown: progress.offsetWidth > 0 && progress.offsetHeight > 0,
                         value: progress.hasAttribute('value') ? progress.value : null, max: progress.max,
                         text: text ? text.textContent : null };
  };
  const record = () => { const now = bar(); if (now) load.states.push(now); };
  const observer = new MutationObserver(record);
  observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  const drawn = () => {
    if (load.firstFrame) return;
    if (observer.takeRecords().length) record();
    observer.disconnect();
    load.firstFrame = { ms: performance.now(), states: load.states.length, bar: bar() };
  };
  const hook = (proto, names) => proto && names.forEach(name => {
    const original = proto[name];
    proto[name] = function () { drawn(); return original.apply(this, arguments); };
  });
  hook(window.WebGLRenderingContext && WebGLRenderingContext.prototype, ['drawArrays', 'drawElements']);
  hook(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype, ['drawArrays', 'drawElements']);
  hook(window.CanvasRenderingContext2D && CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage']);
})();
"""
THROTTLE_MBIT, THROTTLE_LATENCY_MS = 10, 20


class FirstVisitTest(unittest.TestCase):
    """The page's first load on a fresh profile over a network throttled to 10 Mbit/s."""

    @classmethod
    def setUpClass(cls):
        need_page()
        chromium = devtools.find_chromium()
        if not chromium:
            raise unittest.SkipTest("no chromium on PATH (apt-get install chromium) and CHROMIUM is not set")
        cls.server = start_server()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/tavrel.html"
        cls.log = tempfile.TemporaryFile()
        cls.browser = devtools.Browser(chromium, WIDTH, HEIGHT, log=cls.log)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.log.close()

    def test_first_visit_shows_the_download_then_the_game_with_compressed_files_and_no_404(self):
        browser = self.browser
        browser.network(THROTTLE_MBIT, THROTTLE_LATENCY_MS)
        browser.run_on_new_document(LOAD_RECORDER)
        browser.navigate(self.url)
        first = browser.wait_for("window.tavrelTestLoad && window.tavrelTestLoad.firstFrame", timeout=180)
        load = browser.evaluate("window.tavrelTestLoad")
        console = "\n".join(browser.console[-40:])
        sent, unpacked = page_sizes()
        print(f"\nfirst visit at {THROTTLE_MBIT} Mbit/s ({THROTTLE_LATENCY_MS} ms latency): first frame after "
              f"{first['ms'] / 1000:.2f} s; the page sends {sent / 1e6:.2f} MB ({unpacked / 1e6:.2f} MB unpacked)",
              file=sys.stderr, flush=True)

        # The bar showed a part of the download before the game's first frame, and is gone once the game runs.
        before = load["states"][:first["states"]]
        self.assertTrue(any(s["shown"] and s["value"] is not None and 0 < s["value"] < s["max"] for s in before),
                        f"no progress shown before the first frame: {before[-10:]}\n{console}")
        browser.wait_for("document.getElementById('status').hidden && document.getElementById('progress').offsetWidth === 0",
                         timeout=60)

        # The code and the data came compressed, and nothing the page asked for was missing.
        by_name = {r["url"].rsplit("/", 1)[-1].split("?")[0]: r for r in browser.responses}
        for name in ("tavrel.html", "tavrel.js", "tavrel.wasm", "tavrel.data"):
            self.assertIn(name, by_name, sorted(by_name))
            headers = {k.lower(): v for k, v in by_name[name]["headers"].items()}
            self.assertEqual((by_name[name]["status"], headers.get("content-encoding")), (200, "gzip"), name)
        self.assertEqual({k.lower(): v for k, v in by_name["tavrel.wasm"]["headers"].items()}["content-type"], "application/wasm")
        failed = [(r["url"], r["status"]) for r in browser.responses if r["status"] >= 400]
        self.assertEqual(failed, [], console)
        self.assertFalse([line for line in browser.console if "404" in line or "Failed to load" in line], console)
        icons = browser.evaluate("Promise.all([...document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon]')]"
                                 ".map(l => fetch(l.href).then(r => [l.rel, r.status, r.headers.get('content-type')])))",
                                 await_promise=True)
        self.assertEqual(sorted(map(tuple, icons)), [("apple-touch-icon", 200, "image/png"), ("icon", 200, "image/svg+xml")])

        # Build files beside the page are not served to it.
        for name in ("CMakeCache.txt", "compile_commands.json"):
            status = browser.evaluate(f"fetch({name!r}).then(r => r.status)", await_promise=True)
            self.assertEqual(status, 404, name)


class WebPlayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        need_page()
        chromium = devtools.find_chromium()
        if not chromium:
            raise unittest.SkipTest("no chromium on PATH (apt-get install chromium) and CHROMIUM is not set")
        cls.server = start_server()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/tavrel.html"
        cls.log = tempfile.TemporaryFile()
        cls.browser = devtools.Browser(chromium, WIDTH, HEIGHT, log=cls.log)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.log.close()

    def console(self):
        return "\n".join(self.browser.console[-40:])

    def frames(self, n=2):
        """Waits until the page has drawn n more frames."""
        self.browser.evaluate("new Promise(done => { let left = %d; const next = () => --left > 0 ? "
                              "requestAnimationFrame(next) : done(true); requestAnimationFrame(next); })" % n,
                              await_promise=True)

    def pixel(self, x, y):
        _, _, at = png.read(self.browser.screenshot())
        return at(int(x), int(y))

    def wait_for_pixel(self, x, y, test, what, timeout=30):
        deadline = time.monotonic() + timeout
        while not test(self.pixel(x, y)):
            if time.monotonic() > deadline:
                failed = os.path.splitext(SCREENSHOT)[0] + "-failed.png"
                with open(failed, "wb") as f:
                    f.write(self.browser.screenshot())
                self.fail(f"{what}: pixel ({x:.0f}, {y:.0f}) is {self.pixel(x, y)} (see {failed})\n{self.console()}")
            self.frames(5)

    def load_page(self, reload=False, query=""):
        # A mark on the old page tells it from the new one, which the reload command does not wait for.
        self.browser.evaluate("window.tavrelTestOldPage = true")
        if reload:
            self.browser.reload()
        else:
            self.browser.navigate(self.url + query)
        # The game starts once its preference folder is back from IndexedDB.
        self.browser.wait_for("!window.tavrelTestOldPage && typeof Module !== 'undefined' && "
                              "Module.tavrelPrefsLoaded === true && typeof FS !== 'undefined'", timeout=60)

    def prefs(self):
        """The page's preference store as {key: value}, read from a copy of its SQLite file."""
        data = self.browser.evaluate(
            "(() => { try { const b = FS.readFile(%r); let s = ''; for (let i = 0; i < b.length; i += 8192) "
            "s += String.fromCharCode.apply(null, b.subarray(i, i + 8192)); return btoa(s); } "
            "catch (e) { return null; } })()" % PREFS_FILE)
        if data is None:
            return {}
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "prefs.sqlite")
            with open(path, "wb") as f:
                f.write(base64.b64decode(data))
            db = sqlite3.connect(path)
            try:
                return dict(db.execute("SELECT key, value FROM prefs"))
            finally:
                db.close()

    def drag(self, start, end, steps=6):
        """One finger down at start, moved to end in steps, lifted; a few frames between events."""
        (x0, y0), (x1, y1) = start, end
        self.browser.touch("touchStart", x0, y0)
        self.frames()
        for i in range(1, steps + 1):
            self.browser.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            self.frames()
        self.browser.touch("touchEnd")
        self.frames(4)

    def bar_glyphs(self, columns):
        _, _, at = png.read(self.browser.screenshot())
        return glyphs(at, columns)

    def test_address_level_opens_the_board_of_its_code_with_its_par(self):
        level = expert_level_60()
        self.assertEqual(level["s"]["moves"], 51)
        self.load_page(query="?level=" + EXPERT_60_CODE)
        start = level["b"][0]
        _, probe_y = cell_centre(level, start["x"], start["y"])
        self.wait_for_pixel(BOARD_LEFT + (start["x"] + 0.25) * CELL, probe_y, reddish, "the red start block of the code's board")

        # Every cell as the record of expert level 60 has it, once the board has slid in.
        expected, deadline = layout(level), time.monotonic() + 20
        while True:
            _, _, at = png.read(self.browser.screenshot())
            shown = ["".join(cell_kind(at(*map(int, cell_centre(level, x, level["h"] - 1 - row)))) for x in range(level["w"]))
                     for row in range(level["h"])]
            if shown == expected or time.monotonic() > deadline:
                break
            self.frames(10)
        self.assertEqual(shown, expected, self.console())

        # The par's digits, read against the move counter's own: block 2 (lying along the bottom row, with room on its
        # right) slides one cell and back until the counter says 1, then 5.
        moves_seen = {}
        b = level["b"][2]
        left, right = cell_centre(level, b["x"], b["y"]), cell_centre(level, b["x"] + 1, b["y"])
        for move in range(1, 6):
            before = self.bar_glyphs(MOVES_COLUMNS)
            self.drag(*((left, right) if move % 2 else (right, left)))
            deadline = time.monotonic() + 10
            while len(after := self.bar_glyphs(MOVES_COLUMNS)) == len(before) and same_glyph(after[-1], before[-1]):
                if time.monotonic() > deadline:
                    self.fail(f"move {move} did not change the move counter\n{self.console()}")
                self.frames(5)
            moves_seen[move] = after[-1]
            self.frames(20)  # the block's snap ends before the next drag
        self.assertFalse(same_glyph(moves_seen[1], moves_seen[5]))
        par = self.bar_glyphs(PAR_COLUMNS)
        self.assertEqual(len(par), 5, "PAR and two digits")
        self.assertTrue(same_glyph(par[3], moves_seen[5]) and same_glyph(par[4], moves_seen[1]), "the par is not 51")

    def test_address_level_with_no_code_leaves_the_main_menu_with_the_reason(self):
        # The second is no option of the game's: the page passes it as the code, which the game refuses.
        for query, code in (("?level=BAD", "BAD"), ("?level=--prefs%20x", "--prefs x")):
            with self.subTest(query=query):
                seen = len(self.browser.console)
                self.load_page(query=query)
                # The notice over the main menu; its OK closes it, and the play button answers.
                self.wait_for_pixel(*NOTICE_BODY, lambda p: min(p) > 180 and p[0] > p[2] + 15, "the notice on the main menu")
                line = f'--open: the code "{code}" opens no board: '
                self.assertTrue(any(line in text for text in self.browser.console[seen:]), self.console())
                self.drag(NOTICE_OK, NOTICE_OK, steps=1)
                self.wait_for_pixel(*PLAY_BUTTON, lambda p: p[1] > 150 and p[1] - p[0] > 50, "the play button once the notice is closed")
                self.drag(PLAY_BUTTON, PLAY_BUTTON, steps=1)
                self.wait_for_pixel(150, EASY_BUTTON[1], lambda p: p[1] > 150 and p[1] - p[0] > 50, "the level menu")

    def test_address_seed_chooses_the_backgrounds_the_native_game_chooses(self):
        # The same choices as tests/cli/seeded_backgrounds.cmake expects of the native game for these seeds.
        for seed, menu, game in ((1, 0, 1), (2, 3, 0), (3, 1, 1)):
            with self.subTest(seed=seed):
                seen = len(self.browser.console)
                self.load_page(query=f"?seed={seed}")
                wanted = [f"random choice: menuBackground {menu} (seed {seed})", f"random choice: gameBackdrop {game} (seed {seed})"]
                deadline = time.monotonic() + 20
                while not all(any(w in text for text in self.browser.console[seen:]) for w in wanted):
                    if time.monotonic() > deadline:
                        self.fail(f"seed {seed}: expected {wanted}\n{self.console()}")
                    self.frames(10)

    def test_win_easy_level_1_and_keep_the_progress_over_a_reload(self):
        level = easy_level_1()
        self.load_page()
        before = self.prefs()
        self.assertNotEqual(before.get("tavrel_0_0"), 1, "a fresh profile starts with level 1 not won")

        # Main menu: the play button slides to the level menu, easy shows its grid, level 1 slides to its board
        # (each slide takes 0.6 s).
        self.wait_for_pixel(*PLAY_BUTTON, lambda p: p[1] > 150 and p[1] - p[0] > 50, "the green play button")
        for button in (PLAY_BUTTON, EASY_BUTTON, LEVEL_1_BUTTON):
            self.drag(button, button, steps=1)
            self.frames(60)
        start = level["b"][0]
        # A point on the start block clear of its arrows: left quarter of its first cell.
        probe_x = BOARD_LEFT + (start["x"] + 0.25) * CELL
        _, probe_y = cell_centre(level, start["x"], start["y"])
        self.wait_for_pixel(probe_x, probe_y, reddish, "the red start block of easy level 1")

        for index, dx, dy in plan(level):
            b = level["b"][index]
            grab = cell_centre(level, b["x"], b["y"])
            self.drag(grab, (grab[0] + dx * CELL, grab[1] - dy * CELL))
            level["b"][index] = dict(b, x=b["x"] + dx, y=b["y"] + dy)

        deadline = time.monotonic() + 30
        while self.prefs().get("tavrel_0_0") != 1:
            if time.monotonic() > deadline:
                self.fail(f"the win was not saved: {self.prefs()}\n{self.console()}")
            self.frames(5)
        won = self.prefs()
        self.assertEqual(won.get("tavrel_0_0"), 1)
        self.assertEqual(won.get("levelPassed0"), 1)

        # The win panel settles; its picture at the page's 9:16 size.
        shot, deadline = self.browser.screenshot(), time.monotonic() + 20
        while time.monotonic() < deadline:
            self.frames(10)
            again = self.browser.screenshot()
            if again == shot:
                break
            shot = again
        os.makedirs(os.path.dirname(os.path.abspath(SCREENSHOT)), exist_ok=True)
        with open(SCREENSHOT, "wb") as f:
            f.write(shot)
        width, height, _ = png.read(shot)
        self.assertEqual(width * 16, height * 9, f"the picture is {width}x{height}, not 9:16")

        # The save to IndexedDB runs after the write; a reload before it ends would lose it.
        self.browser.wait_for("!Module.tavrelPrefsSaving", timeout=30)
        self.load_page(reload=True)
        kept = self.prefs()
        self.assertEqual(kept.get("tavrel_0_0"), 1, f"after a reload: {kept}\n{self.console()}")
        self.assertEqual(kept.get("levelPassed0"), 1, f"after a reload: {kept}\n{self.console()}")

        # The back key on the main menu does nothing in the page (quitting would leave a dead canvas): the game
        # still answers the play button afterwards. The key and the touch's end let the page's sound run (a touch's
        # start alone would not).
        self.wait_for_pixel(*PLAY_BUTTON, lambda p: p[1] > 150 and p[1] - p[0] > 50, "the green play button after the reload")
        self.browser.key("Escape", 27)
        self.frames(30)
        self.drag(PLAY_BUTTON, PLAY_BUTTON, steps=1)
        self.wait_for_pixel(150, EASY_BUTTON[1], lambda p: p[1] > 150 and p[1] - p[0] > 50, "the level menu after the back key", timeout=10)
        self.assertEqual(self.browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"),
                         "running", self.console())


if __name__ == "__main__":
    unittest.main(verbosity=2)
