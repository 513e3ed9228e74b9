// Joined to the end of the module's script (emcc --post-js): the page's two
// recompute calls. Each calls the module's plain export and reads the texts
// it wrote (a 32-bit length, then UTF-8 texts separated by U+001F), in one
// decoding and one split; see bindings.cpp for why.
//   page1Texts(entry, output, c1, separator)  base, Q4 … Q14, R1, R2
//   page2Texts(r1, c1, separator)              R2, base, Q4 … Q14
// `entry` is the number the nine entry digits spell (hundredths of hertz),
// `separator` one character.
var ventorelDecoder = new TextDecoder();

function ventorelTexts(at) {
  var size = HEAPU32[at >> 2];
  return ventorelDecoder.decode(HEAPU8.subarray(at + 4, at + 4 + size)).split("\x1f");
}

Module["page1Texts"] = function (entry, output, c1, separator) {
  return ventorelTexts(Module["_ventorel_page1_texts"](entry, output, c1, separator.codePointAt(0)));
};

Module["page2Texts"] = function (r1, c1, separator) {
  return ventorelTexts(Module["_ventorel_page2_texts"](r1, c1, separator.codePointAt(0)));
};
