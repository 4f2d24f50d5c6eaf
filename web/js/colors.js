// Colours of the design (0x00BBGGRR values as layout.json writes them, in
// CSS notation) and the contrast rules of WCAG 2.1 that keep the captions
// readable on any background the user chooses, as the window's form does.

// The system colours the design names, as Windows draws them by default;
// the formula boxes' fill is lighter than Windows' 3-D light so that the
// dark orange formulas keep 4.5:1 on it.
const systemColors = {
  5: "#ffffff", // window
  8: "#000000", // window text
  15: "#f0f0f0", // button face
  18: "#000000", // button text
  22: "#f5f5f5", // 3-D light
};

export function cssColor(value, fallback = null) {
  if (value === null || value === undefined) return fallback;
  if (typeof value === "object") return systemColors[value.system] ?? fallback;
  return value;
}

function channels(hex) {
  const value = parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

function toHex([r, g, b]) {
  return "#" + [r, g, b].map((c) => Math.round(c).toString(16).padStart(2, "0")).join("");
}

function luminance(hex) {
  const [r, g, b] = channels(hex).map((c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrast(a, b) {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

// The colour nearest to color, on the way to black or to white, that
// stands at least ratio apart from background; color itself when it does.
export function readableOn(color, background, ratio) {
  if (contrast(color, background) >= ratio) return color;
  const from = channels(color);
  let best = null;
  for (const end of [[0, 0, 0], [255, 255, 255]]) {
    const mix = (t) => toHex(from.map((c, i) => c + (end[i] - c) * t));
    if (contrast(mix(1), background) < ratio) continue;
    let low = 0;
    let high = 1;
    for (let step = 0; step < 20; ++step) {
      const middle = (low + high) / 2;
      if (contrast(mix(middle), background) >= ratio) high = middle;
      else low = middle;
    }
    if (!best || high < best.t) best = { t: high, color: mix(high) };
  }
  return best ? best.color : contrast("#000000", background) > contrast("#ffffff", background)
    ? "#000000" : "#ffffff";
}

// Black or white, whichever stands further apart from background.
export function edgeOn(background) {
  return contrast("#000000", background) >= contrast("#ffffff", background)
    ? "#000000" : "#ffffff";
}

// WCAG's large text: 18 points, or 14 points bold.
export function isLargeText(style) {
  return style.points >= 18 || (style.bold && style.points >= 14);
}
