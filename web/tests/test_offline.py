"""The installed page: served over http, it names its manifest and installs
its service worker, which keeps every file of the site; with the server
stopped, a reload and a new link open the page, computing as before. A new
build (a changed file, its worker written again by the build's own script)
replaces the cache, and the old one is dropped."""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile

import harness
from harness import START_DIGITS, Core

SOURCE = pathlib.Path(os.environ.get("VENTOREL_SOURCE", harness.SITE.parents[2]))


def site_files():
    """The files the worker lists, as the build wrote them into it."""
    text = (harness.SITE / "sw.js").read_text(encoding="utf-8")
    start = text.index("const FILES = [") + len("const FILES = ")
    return json.loads(text[start:text.index("]", start) + 1])


def cache_name(folder):
    """The name of the cache the worker of a site's folder keeps."""
    text = (folder / "sw.js").read_text(encoding="utf-8")
    start = text.index('"ventorel-') + 1
    return text[start:text.index('"', start)]


class Offline(harness.BrowserTest):
    serve = "none"  # each test serves its own copy of the site

    def setUp(self):
        # Away from the page the class opened (its icon, loaded late, is no
        # request of this test's).
        self.browser.navigate("about:blank")
        super().setUp()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="site-", dir=os.environ.get(
            "VENTOREL_PROFILES")))
        shutil.copytree(harness.SITE, self.folder, dirs_exist_ok=True)
        self.server = harness.Server(self.folder)
        self.base = self.server.base
        self.page = harness.Page(self.browser, self.base)

    def tearDown(self):
        try:
            super().tearDown()
        finally:
            self.server.close()
            shutil.rmtree(self.folder, ignore_errors=True)

    def installed(self):
        """Waits for the worker to control the page; the caches' names."""
        self.browser.wait_for("navigator.serviceWorker.ready.then(() => true)")
        if not self.page.js("!!navigator.serviceWorker.controller"):
            self.browser.wait_for("!!navigator.serviceWorker.controller")
        return self.page.js("caches.keys()")

    def test_the_manifest(self):
        self.page.open()
        href = self.page.js("document.querySelector('link[rel=manifest]').href")
        self.assertEqual(href, self.base + "manifest.webmanifest")
        manifest = json.loads((self.folder / "manifest.webmanifest").read_text(encoding="utf-8"))
        colours = harness.LAYOUT["look"]["colours"]
        self.assertEqual(manifest["name"], harness.LAYOUT["form"]["caption"])
        self.assertEqual(manifest["display"], "standalone")
        self.assertEqual(manifest["theme_color"], colours["workspace"])
        self.assertEqual(self.page.js("document.querySelector('meta[name=theme-color]').content"),
                         colours["workspace"])
        # Each PNG icon is a picture of its stated size.
        for icon in manifest["icons"]:
            with self.subTest(icon["src"]):
                size = self.page.js(
                    "new Promise((done) => { const i = new Image(); i.onload = () => "
                    "done(i.naturalWidth + 'x' + i.naturalHeight); i.onerror = () => done(null);"
                    " i.src = %s; })" % json.dumps(icon["src"]))
                if icon["type"] == "image/png":
                    self.assertEqual(size, icon["sizes"])
                else:
                    self.assertIsNotNone(size)
        self.assertEqual({i["sizes"] for i in manifest["icons"] if i["type"] == "image/png"},
                         {"192x192", "512x512"})
        # The browser reads it without a complaint.
        errors = self.browser.call("Page.getAppManifest")
        self.assertEqual(errors.get("errors"), [])

    def test_it_works_with_the_server_stopped(self):
        page = self.page
        page.open()
        name = self.installed()
        self.assertEqual(name, [cache_name(self.folder)])
        kept = page.js("caches.open(%s).then((c) => c.keys()).then((k) => k.map((r) => "
                       "r.url.slice(%d)))" % (json.dumps(name[0]), len(self.base)))
        self.assertEqual(sorted(kept), sorted(site_files()))
        page.click_arrow("P1FF2", True)
        page.click("#P1Q09")
        digits = list(START_DIGITS)
        digits[1] += 1
        want = self.core.ask([Core.page1(digits, 9, " 1nF", self.sep)])[0]
        self.browser.wait_for("location.hash.includes('sortie=Q9')")
        self.server.close()
        page.reload()
        shot = page.snapshot()
        self.assert_page1(shot, want)
        self.assertEqual(shot["chosen"], ["P1Q09"])
        # A new link, still with no server.
        shot = page.open("#page=2&r1=47k&c1=2,2nF").snapshot()
        self.assert_page2(shot, self.core.ask([Core.page2(" 47k", " 2,2nF", self.sep)])[0])
        self.assertEqual(page.js("document.getElementById('P2RESF').textContent"),
                         shot["fields"]["P2RESF"][0])
        self.server = harness.Server(self.folder, self.server.port)

    def test_a_new_build_replaces_the_cache(self):
        page = self.page
        page.open()
        old = self.installed()
        self.assertEqual(len(old), 1)
        # A new build: a file changes, and the build's script writes the
        # worker again from its template.
        with open(self.folder / "style.css", "a", encoding="utf-8") as f:
            f.write("\n.nouvelle-version { color: red; }\n")
        names = ",".join(site_files())
        subprocess.run(["cmake", "-DSITE=%s" % self.folder, "-DFILES=%s" % names,
                        "-DTEMPLATE=%s" % (SOURCE / "web" / "site" / "sw.js"),
                        "-DOUT=%s" % (self.folder / "sw.js"),
                        "-P", str(SOURCE / "web" / "service_worker.cmake")], check=True)
        new = cache_name(self.folder)
        self.assertNotEqual([new], old)
        # The next load finds the new worker, which takes the new files and
        # drops the old cache.
        page.reload()
        self.browser.wait_for("caches.keys().then((k) => JSON.stringify(k) === %s)"
                              % json.dumps(json.dumps([new])), timeout=20)
        self.server.close()
        page.reload()
        rules = page.js("[...document.styleSheets].map((s) => [...s.cssRules].map((r) => "
                        "r.selectorText).join(' ')).join(' ')")
        self.assertIn(".nouvelle-version", rules)
        shot = page.snapshot()
        self.assert_page1(shot, self.core.ask([Core.page1(START_DIGITS, 0, " 1nF", ",")])[0])
        self.server = harness.Server(self.folder, self.server.port)


if __name__ == "__main__":
    harness.main()
