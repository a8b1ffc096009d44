#pragma once
// The library's windows are asked for under 0x40000 + their template number:
// the payroll program has windows of its own under the small numbers. Their
// texts are in the library's table under template x 100000 + control id
// (0 the title), the German template's number for German.
namespace quillfen {

constexpr int kWindowBase = 0x40000;
// A control without an id of its own (a label).
constexpr int kNoControlId = 65535;

}  // namespace quillfen
