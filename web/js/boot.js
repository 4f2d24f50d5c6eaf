// The page's entry on a web server: the page, and the service worker that
// keeps it working offline.
import { start } from "./main.js";

start().catch((error) => {
  document.documentElement.dataset.ready = "failed";
  document.getElementById("form").textContent = String(error);
  throw error;
});
if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("sw.js").catch(() => {});
