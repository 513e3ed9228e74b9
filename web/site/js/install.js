// -- the offline copy ------------------------------------------------------------

// Served over http(s), the page can be installed: it names its manifest
// (manifest.webmanifest) and installs its service worker (sw.js), which keeps
// every file of the site and serves them without a network. From file://
// there is neither, and nothing is needed (a browser refuses to read a
// manifest there, and says so in its console). The worker is registered
// after the load, so that it never delays the first paint; a registration
// that fails (a browser that refuses it) leaves the page as it is.
if (/^https?:$/.test(location.protocol)) {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.appendChild(manifest);
}
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  });
}
