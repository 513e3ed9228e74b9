// Joined to the end of the module's script (emcc --post-js): the page's
// `core.xxx()` functions over the module's plain exports (bindings.cpp says
// how values cross). Each takes the inputs as the page holds them and hands
// back script values: strings, numbers, arrays, objects with named fields,
// or undefined for "no value". Nothing is computed or formatted here.
//
// The entry's nine digits are taken as nine digit characters ("003276800",
// what entryText() gives), or as the number they spell by the recompute
// calls; the decimal separator as a one-character string.
var ventorelEncoder = new TextEncoder();
var ventorelDecoder = new TextDecoder();

// The answer at `at`: a 32-bit length, then that many bytes of UTF-8.
function ventorelText(at) {
  var size = HEAPU32[at >> 2];
  return ventorelDecoder.decode(HEAPU8.subarray(at + 4, at + 4 + size));
}

// Texts separated by U+001F, in one decoding and one split.
function ventorelTexts(at) {
  return ventorelText(at).split("\x1f");
}

function ventorelObject(at) {
  return JSON.parse(ventorelText(at));
}

// A text written into the module's input buffer; gives its size in bytes,
// which the call takes.
function ventorelInput(text) {
  var bytes = ventorelEncoder.encode(text);
  var at = _ventorel_input(bytes.length);
  HEAPU8.set(bytes, at);
  return bytes.length;
}

// NaN, the module's "no value" where it answers a number, as undefined.
function ventorelNumber(value) {
  return value === value ? value : undefined;
}

// Nine digit characters as the number they spell; a character that is not
// a digit counts as 0.
function ventorelEntry(digits) {
  var number = 0;
  for (var i = 0; i < 9; ++i) {
    var digit = digits.charCodeAt(i) - 48;
    number = number * 10 + (digit >= 0 && digit <= 9 ? digit : 0);
  }
  return number;
}

function ventorelSeparator(separator) {
  return separator.codePointAt(0);
}

// A typed value's answer: {value, label, text, refusal, reason}.
function ventorelTyped(kind, text) {
  var value = _ventorel_typed(kind, ventorelInput(text));
  var answer = ventorelObject(_ventorel_answer());
  answer.value = ventorelNumber(value);
  return answer;
}

// The lists and the fields.
Module["page1CapacitorItems"] = function () {
  return ventorelTexts(_ventorel_list_items(0));
};
Module["page2CapacitorItems"] = function () {
  return ventorelTexts(_ventorel_list_items(1));
};
Module["page2ResistorItems"] = function () {
  return ventorelTexts(_ventorel_list_items(2));
};
Module["findCapacitor"] = function (label) {
  return ventorelNumber(_ventorel_find_capacitor(ventorelInput(label)));
};
Module["findResistor"] = function (label) {
  return ventorelNumber(_ventorel_find_resistor(ventorelInput(label)));
};
Module["page1TextFields"] = function () {
  return ventorelTexts(_ventorel_text_fields(1));
};
Module["page2TextFields"] = function () {
  return ventorelTexts(_ventorel_text_fields(2));
};

// The recomputes: the result texts in the order of the text fields.
//   page1Texts(entry, output, c1, separator)  base, Q4 … Q14, R1, R2
//   page2Texts(r1, c1, separator)              R2, base, Q4 … Q14
// `entry` is the number the nine entry digits spell (hundredths of hertz).
Module["page1Texts"] = function (entry, output, c1, separator) {
  return ventorelTexts(_ventorel_page1_texts(entry, output, c1, ventorelSeparator(separator)));
};
Module["page2Texts"] = function (r1, c1, separator) {
  return ventorelTexts(_ventorel_page2_texts(r1, c1, ventorelSeparator(separator)));
};

// Shown on demand.
Module["page1Periods"] = function (digits, output, c1, separator) {
  return ventorelObject(_ventorel_page1_periods(ventorelEntry(digits), output, c1,
                                                ventorelSeparator(separator)));
};
Module["page2Periods"] = function (r1, c1, separator) {
  return ventorelObject(_ventorel_page2_periods(r1, c1, ventorelSeparator(separator)));
};
Module["page1Suggestions"] = function (digits, output, c1, separator) {
  return ventorelObject(_ventorel_page1_suggestions(ventorelEntry(digits), output, c1,
                                                    ventorelSeparator(separator)));
};
Module["page1Copy"] = function (digits, output, c1, separator) {
  return ventorelText(_ventorel_page1_copy(ventorelEntry(digits), output, c1,
                                           ventorelSeparator(separator)));
};
Module["page2Copy"] = function (r1, c1, separator) {
  return ventorelText(_ventorel_page2_copy(r1, c1, ventorelSeparator(separator)));
};

// Links and messages.
Module["page1Inputs"] = function (digits, output, c1) {
  return ventorelObject(_ventorel_page1_inputs(ventorelEntry(digits), output, c1));
};
Module["page2Inputs"] = function (r1, c1) {
  return ventorelObject(_ventorel_page2_inputs(r1, c1));
};
Module["quoted"] = function (text) {
  return ventorelText(_ventorel_quoted(ventorelInput(text)));
};
Module["acceptedForms"] = function () {
  return ventorelObject(_ventorel_accepted_forms());
};
Module["parseFrequency"] = function (text) {
  return ventorelText(_ventorel_parse_frequency(ventorelInput(text))) || undefined;
};
Module["parseOutput"] = function (text) {
  return ventorelNumber(_ventorel_parse_output(ventorelInput(text)));
};

// Typed values.
Module["typedCapacitance"] = function (text) {
  return ventorelTyped(0, text);
};
Module["typedResistance"] = function (text) {
  return ventorelTyped(1, text);
};
Module["typedFrequency"] = function (text) {
  var answer = ventorelObject(_ventorel_typed_frequency(ventorelInput(text)));
  answer.digits = answer.digits || undefined;
  return answer;
};
Module["capacitorBoxLabel"] = function (farads) {
  return ventorelText(_ventorel_box_label(0, farads));
};
Module["resistorBoxLabel"] = function (ohms) {
  return ventorelText(_ventorel_box_label(1, ohms));
};

// Real parts.
Module["partsChoices"] = function () {
  return ventorelObject(_ventorel_parts_choices());
};
Module["parseSeries"] = function (text) {
  return ventorelNumber(_ventorel_parse_series(ventorelInput(text)));
};
Module["parseTolerance"] = function (text) {
  return ventorelNumber(_ventorel_parse_tolerance(ventorelInput(text)));
};
// measured: the nine digits of the measured frequency, or "" for none.
Module["realParts"] = function (digits, output, c1, series, toleranceR, toleranceC, toleranceP,
                                fitted, measured, separator) {
  return ventorelObject(_ventorel_real_parts(
      ventorelEntry(digits), output, c1, series, toleranceR, toleranceC, toleranceP, fitted,
      measured.length === 9 ? ventorelEntry(measured) : -1, ventorelSeparator(separator)));
};
Module["page2Bands"] = function (r1, c1, toleranceR, toleranceC, separator) {
  return ventorelObject(_ventorel_page2_bands(r1, c1, toleranceR, toleranceC,
                                              ventorelSeparator(separator)));
};
