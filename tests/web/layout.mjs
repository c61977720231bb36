// Whether a screen's layout is clear, from the automation state's rectangles: no text or
// button covers another or the board's buildings, none reaches past the screen's edge, and
// on a screen wider than tall the board keeps to its side of the views.
// A button's own label stands inside it, and a button that takes the whole screen (the
// start view's "tap anywhere") is a way to tap, not something that covers.

const SLACK = 1;  // CSS pixels: rectangles that only touch do not overlap

const overlaps = (a, b) =>
  Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > SLACK &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > SLACK;

const within = (inner, outer) =>
  inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
  inner.x + inner.width <= outer.x + outer.width + SLACK &&
  inner.y + inner.height <= outer.y + outer.height + SLACK;

const wholeScreen = (button, screen) => button.width * button.height >= 0.8 * screen.width * screen.height;

// Every fault of the layout in `state` on a screen of `screen` ({width, height}), as lines
// that name what overlaps what; none for a clear screen.
export function layoutFaults(state, screen) {
  const edge = { x: 0, y: 0, width: screen.width, height: screen.height };
  const texts = state.texts.map((t) => ({ ...t, what: `text ${t.name} "${t.text}"` }));
  const buttons = state.buttons.filter((b) => !wholeScreen(b, screen))
    .map((b) => ({ ...b, what: `button ${b.name}` }));
  const buildings = (state.buildingBoxes ?? []).map((b) => ({ ...b, what: b.cell ? `the building at [${b.cell}]` : 'a building' }));
  const faults = [];
  for (const item of [...texts, ...buttons]) {
    if (!within(item, edge)) faults.push(`${item.what} reaches past the screen's edge`);
    for (const building of buildings) {
      if (overlaps(item, building)) faults.push(`${item.what} covers ${building.what}`);
    }
  }
  const pairs = (list, f) => list.forEach((a, i) => list.slice(i + 1).forEach((b) => f(a, b)));
  pairs(texts, (a, b) => { if (overlaps(a, b)) faults.push(`${a.what} overlaps ${b.what}`); });
  pairs(buttons, (a, b) => { if (overlaps(a, b)) faults.push(`${a.what} overlaps ${b.what}`); });
  for (const text of texts) {
    for (const button of buttons) {
      if (overlaps(text, button) && !within(text, button)) faults.push(`${text.what} overlaps ${button.what}`);
    }
  }
  // Turned on its side, the views stand beside the board: in a column of their own.
  if (screen.width > screen.height && buildings.length > 0) {
    const boardRight = Math.max(...buildings.map((b) => b.x + b.width));
    const viewsLeft = Math.min(...[...texts, ...buttons].map((t) => t.x));
    if (boardRight > viewsLeft + SLACK) {
      faults.push(`the board reaches x ${boardRight}, into the views' column from x ${viewsLeft}`);
    }
  }
  return faults;
}
