// Times page-1 recomputes through the WebAssembly core: the same inputs, the
// same calls and the same rounds as the native timing, best of a few runs.
"use strict";
(function () {
  const out = document.getElementById("out");
  const core = createVentorelCore();
  const inputs = VENTOREL_BENCH.inputs.map(function (i) {
    return { entry: i.digits.join(""), output: i.output, c1: core.findCapacitor(i.c1), sep: i.sep };
  });
  const rounds = VENTOREL_BENCH.rounds;
  let sink = 0;

  function run(withTooltips) {
    const start = performance.now();
    for (let round = 0; round < rounds; ++round) {
      for (const i of inputs) {
        // As the page does: the texts, split into fields.
        sink += core.resistorCalculation(i.entry, i.output, i.c1, i.sep).split("\n").length;
        if (withTooltips) {
          sink += core.page1Periods(i.entry, i.output, i.c1, i.sep).split("\n").length;
          sink += core.suggestions(i.entry, i.output, i.c1, i.sep).lines.length;
        }
      }
    }
    return (performance.now() - start) * 1e6 / (rounds * inputs.length);
  }

  // Let the load finish first; then a warm-up run of each kind.
  setTimeout(function () {
    run(false);
    run(true);
    const texts = [];
    const full = [];
    for (let k = 0; k < 5; ++k) {
      texts.push(run(false));
      full.push(run(true));
    }
    out.textContent = JSON.stringify({
      texts_ns: Math.min.apply(null, texts),
      full_ns: Math.min.apply(null, full),
      count: inputs.length,
      sink: sink % 10,
    });
  }, 0);
})();
