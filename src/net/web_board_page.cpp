/*
 * Holds the draft board's markup, style and script as two raw string literals and hands each out
 * by reference. In the browser the script listens to /events, keeps draft, picks, turn and clock
 * in one state object, and draws the table from that object. A board event replaces the state and
 * rebuilds the grid, while the later events change a part of it and redraw what depends on it.
 * Markup, style and script are tied together by element ids and class names such as rows, timer,
 * turn and c1 to c10, so a name changed in one literal has to be changed in the other too.
 */
#include "net/web_board_page.h"

namespace zandrel {

namespace {

// The colours are the terminal board's: the sixteen DOS colours, each
// position category in the colour its cells have on the black board.
constexpr const char* kPage = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Draft Board</title>
<style>
:root {
  --black: #000000; --blue: #0000aa; --green: #00aa00; --cyan: #00aaaa; --red: #aa0000;
  --magenta: #aa00aa; --brown: #aa5500; --lightgray: #aaaaaa; --darkgray: #555555;
  --lightblue: #5555ff; --lightgreen: #55ff55; --lightcyan: #55ffff; --lightred: #ff5555;
  --lightmagenta: #ff55ff; --yellow: #ffff55; --white: #ffffff;
}
* { box-sizing: border-box; }
html, body { margin: 0; height: 100%; background: var(--black); color: var(--lightgray);
  font-family: "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial Narrow", sans-serif; }
body { display: flex; flex-direction: column; overflow: hidden; }
header { display: flex; align-items: center; gap: 24px; padding: 2px 10px; background: var(--blue);
  color: var(--white); font-size: 18px; flex: none; min-height: 30px; }
header .league { font-weight: bold; }
header .clock { margin-left: auto; font-variant-numeric: tabular-nums; }
#onclock { color: var(--yellow); }
#timer { color: var(--white); font-weight: bold; font-size: 22px; font-variant-numeric: tabular-nums; }
#timer.low { color: var(--lightred); }
#timer.paused { color: var(--lightcyan); }
#link { font-size: 12px; color: var(--lightcyan); }
#link.lost { color: var(--lightred); }
.legend { display: flex; flex-wrap: wrap; gap: 10px; padding: 2px 10px; font-size: 12px; flex: none; }
.legend span { white-space: nowrap; }
#wrap { flex: 1; overflow: auto; }
table { border-collapse: separate; border-spacing: 1px; table-layout: fixed; width: max(100%, calc(28px + var(--cols) * 66px)); }
th, td { padding: 0 2px; overflow: hidden; white-space: nowrap; }
thead th { position: sticky; top: 0; z-index: 2; background: var(--black); color: var(--white);
  font-size: 10px; height: 26px; white-space: normal; line-height: 12px; vertical-align: bottom;
  overflow-wrap: anywhere;
  border-bottom: 1px solid var(--darkgray); }
thead th.human::after { content: " \263a"; color: var(--lightcyan); }
th.row { width: 28px; position: sticky; left: 0; z-index: 1; background: var(--black);
  color: var(--lightgray); font-size: 11px; text-align: right; }
thead th.row { z-index: 3; }
td { height: 20px; font-size: 11px; line-height: 11px; background: #0c0c0c; cursor: default; }
td .name { display: block; overflow: hidden; text-overflow: ellipsis; }
td .more { display: block; font-size: 9px; line-height: 9px; opacity: 0.85; }
td .mark { color: var(--white); font-weight: bold; }
td.turn { background: var(--red); color: var(--yellow); }
td.last { outline: 2px solid var(--white); outline-offset: -2px; background: #202020; }
td.chosen { background: var(--darkgray); }
tr.current th.row { color: var(--yellow); }
.c0 { color: var(--lightgray); } .c1 { color: var(--lightred); } .c2 { color: var(--yellow); }
.c3 { color: var(--lightgreen); } .c4 { color: var(--lightcyan); } .c5 { color: var(--cyan); }
.c6 { color: var(--lightmagenta); } .c7 { color: var(--lightblue); } .c8 { color: var(--white); }
.c9 { color: var(--brown); } .c10 { color: var(--magenta); }
footer { flex: none; min-height: 22px; padding: 2px 10px; font-size: 14px; background: #101010;
  color: var(--white); white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
</style>
</head>
<body>
<header>
  <span class="league" id="league">Draft Board</span>
  <span id="onclock">Waiting for the draft</span>
  <span id="timer"></span>
  <span id="pickno"></span>
  <span class="clock"><span id="link">connecting</span></span>
</header>
<div class="legend" id="legend"></div>
<div id="wrap"><table id="board"><thead><tr id="heads"><th class="row">Rnd</th></tr></thead><tbody id="rows"></tbody></table></div>
<footer id="detail">Hover over or tap a pick for its reason.</footer>
<script src="/board.js"></script>
</body>
</html>
)PAGE";

// customised() decides from the draft whether rows stand for rounds or roster slots: swaps,
// keepers, a given table, or a pick table whose row i (from 0) holds an entry with a slot other
// than i + 1 all mean slots. A cell's id joins row and team, so row 3 of team 7 is c3_7. layOut()
// has to make the cells before render() looks them up, and render() passes over a pick whose cell
// is not there. Since render() empties the cells and draws state.picks again, taking picks back
// needs no more than a shorter list.
constexpr const char* kScript = R"SCRIPT("use strict";
// The board as the server tells it: a "board" event with everything so far
// when the stream opens (again after any reconnection), then one event per
// change. Names are only ever set as text.
(function () {
  const categories = ["", "QB", "RB", "R", "C", "G/T", "DL", "LB", "DB", "K", "P"];
  // The clock: the pick it runs for, when it runs out by this browser's
  // own time, and what was left when the draft was paused; null for none.
  const state = { draft: null, picks: [], turn: null, timer: null, paused: false, complete: false };
  const $ = (id) => document.getElementById(id);

  function text(el, value) { el.textContent = value == null ? "" : String(value); }

  function legend() {
    const box = $("legend");
    box.replaceChildren();
    for (let c = 1; c <= 10; ++c) {
      const s = document.createElement("span");
      s.className = "c" + c;
      text(s, "\u25a0 " + categories[c]);
      box.appendChild(s);
    }
    const marks = document.createElement("span");
    text(marks, "+ swapped pick   * keeper");
    box.appendChild(marks);
  }

  // Columns in draft order; rows are rounds, or roster slots once picks
  // were swapped or kept (a team's picks then come from any round).
  function teamsInOrder() {
    const teams = (state.draft && state.draft.teams) || [];
    return teams.slice().sort((a, b) => a.draft_position - b.draft_position);
  }
  function customised() {
    const d = state.draft;
    return !!d && ((d.swaps && d.swaps.length > 0) || (d.keepers && d.keepers.length > 0) || d.table_given ||
      (d.pick_table || []).some((r, i) => r.some((p) => p.swapped || p.keeper != null || p.slot !== i + 1)));
  }
  function rowOf(pick) { return customised() ? pick.slot : pick.round; }

  function layOut() {
    const teams = teamsInOrder();
    document.documentElement.style.setProperty("--cols", String(Math.max(teams.length, 1)));
    const heads = $("heads");
    heads.replaceChildren();
    const corner = document.createElement("th");
    corner.className = "row";
    text(corner, customised() ? "Slt" : "Rnd");
    heads.appendChild(corner);
    for (const t of teams) {
      const th = document.createElement("th");
      text(th, t.name);
      th.title = t.name + (t.owner === "human" ? " (human-owned)" : "");
      if (t.owner === "human") th.className = "human";
      heads.appendChild(th);
    }
    const body = $("rows");
    body.replaceChildren();
    const rounds = (state.draft && state.draft.pick_table && state.draft.pick_table.length) || 45;
    for (let r = 1; r <= rounds; ++r) {
      const tr = document.createElement("tr");
      tr.id = "r" + r;
      const th = document.createElement("th");
      th.className = "row";
      text(th, r);
      tr.appendChild(th);
      for (const t of teams) {
        const td = document.createElement("td");
        td.id = "c" + r + "_" + t.team;
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
  }

  function detailOf(p) {
    return "Round " + p.round + ", pick " + p.pick + ", " + p.team_name + ": " + p.first_name + " " +
      p.last_name + " " + p.position + ", " + p.years + " yrs" + (p.swapped ? "; a swapped pick" : "") +
      (p.keeper ? "; a keeper" : "") + " \u2014 " + p.reason;
  }

  function fill(td, p) {
    td.replaceChildren();
    td.className = "c" + (p.category || 0);
    td.dataset.pick = String(p.pick);
    const name = document.createElement("span");
    name.className = "name";
    text(name, p.board_name);
    const more = document.createElement("span");
    more.className = "more";
    if (p.keeper || p.swapped) {
      const mark = document.createElement("span");
      mark.className = "mark";
      text(mark, p.keeper ? "* " : "+ ");
      more.appendChild(mark);
    }
    more.appendChild(document.createTextNode(p.position + " \u00b7 " + p.years + " yrs"));
    td.appendChild(name);
    td.appendChild(more);
    td.title = detailOf(p);
  }

  function render() {
    const body = $("rows");
    for (const td of body.querySelectorAll("td")) {
      td.replaceChildren();
      td.className = "";
      td.removeAttribute("title");
      delete td.dataset.pick;
    }
    for (const tr of body.querySelectorAll("tr.current")) tr.classList.remove("current");
    for (const p of state.picks) {
      const td = $("c" + rowOf(p) + "_" + p.team);
      if (td) fill(td, p);
    }
    const last = state.picks[state.picks.length - 1];
    if (last) {
      const td = $("c" + rowOf(last) + "_" + last.team);
      if (td) td.classList.add("last");
    }
    const t = state.turn;
    let focus = null;
    if (t && t.team) {
      const row = customised() ? t.slot : t.round;
      const td = $("c" + row + "_" + t.team);
      if (td) {
        td.replaceChildren();
        td.className = "turn";
        const s = document.createElement("span");
        s.className = "name";
        text(s, "on the clock");
        td.appendChild(s);
        focus = td;
      }
      const tr = $("r" + row);
      if (tr) tr.classList.add("current");
      text($("onclock"), "On the clock: " + t.team_name);
      text($("pickno"), "Round " + t.round + ", pick " + t.pick + " of " + t.picks_total);
    } else {
      text($("onclock"), state.complete ? "The draft is complete" : state.draft ? "" : "Waiting for the draft");
      text($("pickno"), state.picks.length ? state.picks.length + " picks made" : "");
      if (last) focus = $("c" + rowOf(last) + "_" + last.team);
    }
    if (focus) focus.scrollIntoView({ block: "nearest", inline: "nearest" });
    showTimer();
  }

  // Counted down here between the room's words, shown beside the team on
  // the clock while the turn it runs for is on (the clock of the next turn
  // may be told before the board has that turn).
  function showTimer() {
    const el = $("timer");
    const t = state.timer;
    let words = "";
    let low = false;
    if (t && state.turn && t.pick === state.turn.pick) {
      const left = Math.max(0, Math.ceil((state.paused ? t.left : t.end - Date.now()) / 1000));
      words = Math.floor(left / 60) + ":" + String(left % 60).padStart(2, "0");
      low = left <= 10;
    }
    if (state.paused) words = words ? words + " paused" : "paused";
    text(el, words);
    el.className = state.paused ? "paused" : low ? "low" : "";
  }

  function board(b) {
    state.draft = b.draft;
    state.picks = b.picks || [];
    state.turn = b.turn || null;
    state.complete = !!b.complete;
    state.paused = !!b.paused;
    setTimer(b.timer);
    text($("league"), b.league || "Draft Board");
    document.title = "Draft Board \u2014 " + (b.league || "");
    if (b.problem) text($("detail"), b.problem);
    layOut();
    render();
  }

  function setTimer(t) {
    if (t && typeof t.paused === "boolean") state.paused = t.paused;
    if (t && typeof t.seconds === "number") {
      const left = typeof t.left_ms === "number" ? t.left_ms : t.seconds * 1000;
      state.timer = { pick: t.pick, left: left, end: Date.now() + left };
    } else {
      state.timer = null;
    }
  }

  function on(name, handler) {
    source.addEventListener(name, (e) => {
      let data;
      try { data = JSON.parse(e.data); } catch (err) { return; }
      handler(data);
    });
  }

  legend();
  const source = new EventSource("/events");
  source.onopen = () => { text($("link"), "live"); $("link").className = ""; };
  source.onerror = () => { text($("link"), "reconnecting"); $("link").className = "lost"; };
  on("board", board);
  on("pick", (p) => {
    state.picks = state.picks.filter((q) => q.pick < p.pick);
    state.picks.push(p);
    render();
  });
  // A pick taken back: it and every pick after it go.
  on("undone", (u) => {
    const from = u.pick && u.pick.pick;
    state.picks = state.picks.filter((q) => q.pick < from);
    render();
  });
  on("redone", () => {});
  on("turn", (t) => { state.turn = t.team ? t : null; render(); });
  on("timer", (t) => { setTimer(t); showTimer(); });
  on("paused", () => {
    if (state.timer && !state.paused) state.timer.left = Math.max(0, state.timer.end - Date.now());
    state.paused = true;
    showTimer();
  });
  on("resumed", () => {
    if (state.timer && state.paused) state.timer.end = Date.now() + state.timer.left;
    state.paused = false;
    showTimer();
  });
  on("trade", (t) => {
    if (state.draft && t.pick_table) { state.draft.pick_table = t.pick_table; layOut(); render(); }
  });
  on("done", () => { state.complete = true; state.turn = null; render(); });
  setInterval(showTimer, 250);

  // The reason of a pick on hover, and on a tap for a screen without a mouse.
  const wrap = $("wrap");
  function show(e) {
    const td = e.target.closest("td");
    if (!td || !td.dataset.pick) return;
    const p = state.picks.find((q) => String(q.pick) === td.dataset.pick);
    if (!p) return;
    for (const c of document.querySelectorAll("td.chosen")) c.classList.remove("chosen");
    if (e.type === "click") td.classList.add("chosen");
    text($("detail"), detailOf(p));
  }
  wrap.addEventListener("mouseover", show);
  wrap.addEventListener("click", show);
})();
)SCRIPT";

}  // namespace

// The script element stands at the end of the body because the script looks up elements by id as
// soon as it runs; placed in the head as it is, it would find none of them. The table's width
// comes from --cols, which layOut() sets to the number of teams, at least 1: 28 teams need 28 + 28
// * 66 = 1876 pixels. A wider window stretches the table to its full width, and a narrower one
// scrolls inside #wrap, so the header and footer stay in view.
const std::string& webBoardPage() {
    // Built on the first call and kept for the life of the process; the language makes this
    // initialisation happen once even when several threads call together. The length is found by
    // looking for the terminating null, so the literal must not contain one. Being raw, the
    // literal keeps its backslashes, and the \263a in the style is read by the browser as a CSS
    // escape, not by the C++ compiler.
    static const std::string page = kPage;
    // The reference is to the one static string, so a caller may hold it without copying until the
    // statics are destroyed at exit.
    return page;
}

// Picks are keyed by number: a pick event first drops those numbered the same or higher, so pick
// 12 told twice stands once, and undoing pick 10 of 12 leaves 1 to 9. The clock keeps both an end
// time and the time left. Pausing works out the time left only if not yet paused, so a repeated
// event does not disturb it, and resuming sets a new end from it. With 75200 ms left, rounding up
// gives 76 seconds, shown as 1:16; from 10 seconds down it is marked low. A clock whose pick is
// not the current turn's stays hidden.
const std::string& webBoardScript() {
    static const std::string script = kScript;
    return script;
}

}  // namespace zandrel
