// Times page-1 recomputes through the WebAssembly core: the same inputs, the
// same calls and the same rounds as the native timing, best of a few runs.
"use strict";
(function () {
  const out = document.getElementById("out");
  const core = createVentorelCore();
  const inputs = VENTOREL_BENCH.inputs.map(function (i) {
    return { entry: Number(i.digits.join("")), output: i.output, c1: core.findCapacitor(i.c1),
             sep: i.sep };
  });
  const rounds = VENTOREL_BENCH.rounds;
  let sink = 0;

  // As the page does after each change: one call, which gives the page's
  // result texts as script strings (the periods and standard parts are asked
  // only when shown).
  function run() {
    const start = performance.now();
    for (let round = 0; round < rounds; ++round) {
      for (const i of inputs) sink += core.page1Texts(i.entry, i.output, i.c1, i.sep).length;
    }
    return (performance.now() - start) * 1e6 / (rounds * inputs.length);
  }

  // Let the load finish first; then a warm-up run of each kind.
  setTimeout(function () {
    run();
    let best = Infinity;
    for (let k = 0; k < 5; ++k) best = Math.min(best, run());
    out.textContent = JSON.stringify({ recompute_ns: best, count: inputs.length, sink: sink % 10 });
  }, 0);
})();
