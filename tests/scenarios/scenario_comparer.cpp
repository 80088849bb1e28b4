/*
 * Compares what a scenario expects with what its launches did and lists each difference as a line
 * of text; an empty list means a pass. Compare walks the expected launches in order and passes
 * each, with its outcome, to helpers for states, stderr, screenshots and the store. They append to
 * one shared list and mostly carry on after a mismatch, so one run shows as much as it can. States
 * and the store both go through Match, which compares JSON partially. Each line carries the path
 * of the expectation in the scenario file.
 */
#include "scenario_comparer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/render/texture.h"

namespace Scenarios {

using Engine::Json;

namespace {

// Enough of the game's log to see why a launch ended as it did.
std::string Tail(const std::string& text) {
  // The cut is counted in bytes from the end, where the reason for an exit tends to stand: of 2500
  // bytes the last 2000 are kept behind "...".
  constexpr size_t kKeep = 2000;
  return text.size() <= kKeep ? text : "..." + text.substr(text.size() - kKeep);
}

// Counts matches that do not overlap, so "aa" is found twice in "aaaa". `what` must not be empty,
// or the search would stay at one place for ever; Reader::String refuses such texts.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string InQuotes(const std::string& text) { return "\"" + text + "\""; }

std::string Rgb(const std::array<double, 3>& c) {
  // Channels from 0 to 1 give 21 characters, and snprintf cuts longer output to fit the buffer.
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.3f,%.3f,%.3f]", c[0], c[1], c[2]);
  return buf;
}

// State lines pair up by position, so one extra line in the middle shifts all that follow it.
void CompareStates(const Scenario::Launch& expect, const ScenarioOutcome::Launch& got, const std::string& path,
                   std::vector<std::string>& out) {
  const size_t printed = got.states.size();
  for (size_t j = 0; j < expect.states.size(); ++j) {
    const std::string at = path + ".states[" + std::to_string(j) + "]";
    if (j < printed)
      ScenarioComparer::Match(expect.states[j], got.states[j], at, out);
    else
      out.push_back(at + ": missing, the launch printed " + std::to_string(printed) + " state lines");
  }
  // Surplus lines are a difference as well, so a launch that lists no states must print none.
  if (printed > expect.states.size())
    out.push_back(path + ".states: the launch printed " + std::to_string(printed) + " state lines, " +
                  std::to_string(expect.states.size()) + " expected");
}

void CompareStderr(const Scenario::Launch& expect, const ScenarioOutcome::Launch& got, const std::string& path,
                   std::vector<std::string>& out) {
  for (size_t k = 0; k < expect.stderrTexts.size(); ++k) {
    const auto& t = expect.stderrTexts[k];
    const size_t n = Occurrences(got.stderrText, t.text);
    // With a count the number must be exact, and 0 forbids the text; without one a single
    // appearance will do.
    const bool ok = t.count ? n == static_cast<size_t>(*t.count) : n > 0;
    if (!ok)
      out.push_back(path + ".stderr[" + std::to_string(k) + "]: " + InQuotes(t.text) + " appears " + std::to_string(n) +
                    " times, expected " + (t.count ? std::to_string(*t.count) : std::string("at least 1")) +
                    "; stderr:\n" + Tail(got.stderrText));
  }
}

void CompareScreenshots(const Scenario::Launch& expect, const ScenarioOutcome::Launch& got, const std::string& path,
                        std::vector<std::string>& out) {
  for (const auto& shot : expect.screenshots) {
    const std::string at = path + ".screenshots[" + InQuotes(shot.file) + "]";
    std::string why;
    // The picture is read from this launch's own output folder. If it cannot be loaded, its size
    // and pixels are skipped and the next picture is still checked.
    auto png = Engine::Texture::LoadPNG(got.out / shot.file, &why);
    if (!png) {
      out.push_back(at + ": no picture: " + why);
      continue;
    }
    if (shot.size && (png->width() != shot.size->first || png->height() != shot.size->second))
      out.push_back(at + ".size: expected [" + std::to_string(shot.size->first) + "," +
                    std::to_string(shot.size->second) + "], got [" + std::to_string(png->width()) + "," +
                    std::to_string(png->height()) + "]");
    for (size_t k = 0; k < shot.pixels.size(); ++k) {
      const auto& probe = shot.pixels[k];
      const std::string where = at + ".pixels[" + std::to_string(k) + "]";
      // Checked before GetPixel, as the scenario reader does not limit the coordinates. Valid ones
      // run from 0 to width - 1 and height - 1.
      if (probe.x < 0 || probe.y < 0 || probe.x >= png->width() || probe.y >= png->height()) {
        out.push_back(where + ": [" + std::to_string(probe.x) + "," + std::to_string(probe.y) +
                      "] is outside the picture");
        continue;
      }
      const Engine::Color c = png->GetPixel(probe.x, probe.y);
      const std::array<double, 3> rgb = {c.r, c.g, c.b};
      bool inside = true;
      // Both ends of a range count as inside, and alpha is not looked at. A range of [0,0,0] to
      // [1,0.55,1] therefore limits green alone: 0.55 passes and 0.6 does not.
      for (int i = 0; i < 3; ++i) inside = inside && rgb[i] >= probe.min[i] && rgb[i] <= probe.max[i];
      if (!inside)
        out.push_back(where + ": the colour " + Rgb(rgb) + " is outside " + Rgb(probe.min) + " to " + Rgb(probe.max));
    }
  }
}

void CompareStore(const Scenario::Launch& expect, const ScenarioOutcome::Launch& got, const std::string& path,
                  std::vector<std::string>& out) {
  // Without an expected store nothing is checked, not even whether the dump ran.
  if (!expect.store) return;
  const std::string at = path + ".store";
  if (!got.store) {
    out.push_back(at + ": --dump-store did not run");
    return;
  }
  if (got.store->status != 0) out.push_back(at + ": --dump-store exited with " + std::to_string(got.store->status));
  for (const auto& file : got.store->changed)
    out.push_back(at + ": --dump-store wrote " + file + "; looking must not write");
  // Unlike a bad exit status or a written file, this ends the check, because the comparison below
  // needs exactly one line to read.
  if (got.store->lines.size() != 1) {
    out.push_back(at + ": --dump-store printed " + std::to_string(got.store->lines.size()) + " JSON lines, expected 1");
    return;
  }
  ScenarioComparer::Match(*expect.store, got.store->lines[0], at, out, ScenarioComparer::JsonText::Parsed);
}

}  // namespace

// An object matches if the expected fields do, whatever else the actual one holds: {"hints": 1}
// matches {"hints": 1, "keys": 2}. Any other value has to be equal.
void ScenarioComparer::Match(const Json& expected, const Json& actual, const std::string& path,
                             std::vector<std::string>& out, JsonText text) {
  // The store may keep an object or array as a text of JSON, so in Parsed mode such a text is
  // opened and matched field by field. If it does not parse, or parses to another type, the plain
  // comparison below reports it as it stands.
  if (text == JsonText::Parsed && (expected.IsObject() || expected.IsArray()) && actual.IsString()) {
    if (auto parsed = Json::Parse(actual.AsString()); parsed && parsed->type() == expected.type()) {
      Match(expected, *parsed, path, out, text);
      return;
    }
  }
  if (expected.IsObject()) {
    if (!actual.IsObject()) {
      out.push_back(path + ": expected an object, got " + actual.Dump());
      return;
    }
    for (const auto& [key, value] : expected.Items()) {
      const std::string at = path + "." + key;
      // An expected null is met by a missing field or by one that holds null, which lets a
      // scenario state that a key was not stored.
      if (const Json* field = actual.Find(key))
        Match(value, *field, at, out, text);
      else if (!value.IsNull())
        out.push_back(at + ": missing, expected " + value.Dump());
    }
    return;
  }
  if (expected.IsArray()) {
    // Unlike objects, arrays must have the same length, though objects inside them are again
    // matched partially.
    if (!actual.IsArray() || actual.Size() != expected.Size()) {
      out.push_back(path + ": expected " + expected.Dump() + ", got " + actual.Dump());
      return;
    }
    for (size_t i = 0; i < expected.Size(); ++i)
      Match(expected[i], actual[i], path + "[" + std::to_string(i) + "]", out, text);
    return;
  }
  if (!(expected == actual)) out.push_back(path + ": expected " + expected.Dump() + ", got " + actual.Dump());
}

std::vector<std::string> ScenarioComparer::Compare(const Scenario& scenario, const ScenarioOutcome& outcome) {
  std::vector<std::string> out;
  const auto& launches = scenario.launches();
  for (size_t i = 0; i < launches.size(); ++i) {
    const std::string path = "launches[" + std::to_string(i) + "]";
    // A launch without an outcome gets one line, and its other expectations are passed over.
    if (i >= outcome.launches.size()) {
      out.push_back(path + ": did not run");
      continue;
    }
    const auto& expect = launches[i];
    const auto& got = outcome.launches[i];
    // A wrong status does not end the comparison, as the states and pictures may help to explain
    // it.
    if (got.status != expect.status)
      out.push_back(path + ".status: expected " + std::to_string(expect.status) + ", got " +
                    std::to_string(got.status) + "; stderr:\n" + Tail(got.stderrText));
    CompareStates(expect, got, path, out);
    CompareStderr(expect, got, path, out);
    CompareScreenshots(expect, got, path, out);
    // Files that were not listed are no difference; only absent ones are reported.
    for (size_t k = 0; k < expect.dataFiles.size(); ++k)
      if (std::find(got.dataFiles.begin(), got.dataFiles.end(), expect.dataFiles[k]) == got.dataFiles.end())
        out.push_back(path + ".data_files[" + std::to_string(k) + "]: " + expect.dataFiles[k] +
                      " is not in the data folder");
    CompareStore(expect, got, path, out);
  }
  // The scenario's file name is put in front here, once for all, so the helpers deal with paths
  // inside the file alone.
  for (auto& message : out) message = scenario.name() + ".json: " + message;
  return out;
}

}  // namespace Scenarios
