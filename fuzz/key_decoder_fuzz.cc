// libFuzzer target of the key decoder: any bytes, cut into two reads at a
// point taken from the input, must decode without a crash and with the
// same keys and replies however they are cut, each key one well-formed
// value, stay within the decoder's memory bound, and give no key from
// inside a bracketed paste, ended or given up, nor a command from inside a
// CSI sequence or a control string, in their 7-bit or C1 forms, however
// malformed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "key decoder invariant broken: %s\n", what);
    std::abort();
  }
}

std::vector<console::Key> Drain(console::KeyDecoder& decoder) {
  std::vector<console::Key> keys;
  while (const std::optional<console::Key> key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// Feeds `first` and `second` as two reads, then settles; the keys before
// and after the settle.
struct Run {
  std::vector<console::Key> keys, settled;
  std::vector<console::Reply> replies;
  bool operator==(const Run&) const = default;
};

Run Feed(std::string_view first, std::string_view second) {
  console::KeyDecoder decoder;
  Run run;
  for (const std::string_view part : {first, second}) {
    decoder.Feed(part);
    Check(decoder.Pending() <= console::KeyDecoder::kMaxPending, "buffer bound");
    const std::vector<console::Key> keys = Drain(decoder);
    run.keys.insert(run.keys.end(), keys.begin(), keys.end());
  }
  decoder.Settle();
  Check(!decoder.NeedsMore(), "still needs more after settling");
  run.settled = Drain(decoder);
  while (const std::optional<console::Reply> reply = decoder.NextReply()) {
    run.replies.push_back(*reply);
  }
  return run;
}

void CheckDecodeKey(std::string_view bytes, size_t cut) {
  for (size_t at = 0; at < bytes.size();) {
    const std::string_view rest = bytes.substr(at);
    const console::Decoded open = console::DecodeKey(rest, false);
    const console::Decoded settled = console::DecodeKey(rest, true);
    Check(settled.kind != console::Decoded::Kind::NeedMore, "settled decode needs more");
    Check(settled.consumed > 0 && settled.consumed <= rest.size(), "settled consumed");
    if (open.kind == console::Decoded::Kind::NeedMore) {
      Check(open.consumed == 0, "need more consumed bytes");
    } else {
      Check(open.consumed > 0 && open.consumed <= rest.size(), "consumed");
      Check(open == settled, "settling changed a whole sequence");
    }
    // A prefix decodes alike unless it needs more.
    if (cut > at) {
      const console::Decoded prefix = console::DecodeKey(bytes.substr(at, cut - at), false);
      Check(prefix.kind == console::Decoded::Kind::NeedMore || prefix == open, "prefix differs");
    }
    at += settled.consumed;
  }
}

// Whatever comes between the paste markers gives no key, and the key after
// the end marker still arrives.
void CheckPaste(std::string body, size_t cut) {
  constexpr std::string_view kEnd = "\x1b[201~";
  for (size_t i = 0; (i = body.find(kEnd, i)) != std::string::npos;) body[i + kEnd.size() - 1] = 'x';
  console::KeyDecoder decoder;
  decoder.Feed("\x1b[200~");
  decoder.Feed(std::string_view(body).substr(0, cut));
  Check(Drain(decoder).empty(), "key from inside a paste");
  decoder.Settle();
  decoder.Feed(std::string_view(body).substr(cut));
  Check(Drain(decoder).empty(), "key from inside a paste");
  Check(decoder.InPaste(), "paste ended early");
  Check(decoder.Pending() < kEnd.size(), "paste buffer bound");
  decoder.Feed(std::string(kEnd) + "w");
  const std::vector<console::Key> keys = Drain(decoder);
  Check(keys.size() == 1 && keys[0] == console::CharacterKey('w'), "key after the paste");

  // A paste given up part way (its end marker lost) lets the next key count.
  console::KeyDecoder abandoned;
  abandoned.Feed("\x1b[200~");
  abandoned.Feed(std::string_view(body).substr(0, cut));
  abandoned.EndPaste();
  Check(!abandoned.InPaste(), "paste still on after giving it up");
  Check(Drain(abandoned).empty(), "key from a paste given up");
  abandoned.Feed("w");
  const std::vector<console::Key> after = Drain(abandoned);
  Check(after.size() == 1 && after[0] == console::CharacterKey('w'), "key after a paste given up");
}

// The program's commands: Esc, W, S and Space, as whole keys.
bool IsCommand(const console::Key& key) {
  if (key == console::NamedKey(console::KeyName::Escape)) return true;
  for (const char c : {'w', 'W', 's', 'S', ' '}) {
    if (key == console::CharacterKey(static_cast<uint8_t>(c))) return true;
  }
  return false;
}

// A key is one value: a name, with a character only when it is one.
void CheckKey(const console::Key& key) {
  Check(key.name <= console::KeyName::Other, "key name out of range");
  Check(key.name == console::KeyName::Character || key.character == 0,
        "character on a named key");
}

// `body` without the bytes for which `drop` holds.
template <typename Drop>
std::string Without(std::string_view body, Drop drop) {
  std::string kept;
  for (const char c : body) {
    if (!drop(static_cast<uint8_t>(c))) kept.push_back(c);
  }
  return kept;
}

// Between its introducer and its end, a sequence gives no command: `w`
// after it is the only one, and no reply comes from inside a paste-free
// string.
void CheckInsideSequences(std::string_view bytes, size_t cut) {
  const auto is_c1 = [](uint8_t b) { return b >= 0x80 && b <= 0x9f; };
  // What may stand inside a CSI sequence up to its final byte S.
  const std::string csi_body = Without(bytes, [&](uint8_t b) {
    return (b >= 0x40 && b <= 0x7e) || b == 0x1b || b == 0x18 || b == 0x1a || is_c1(b);
  });
  // What may stand inside a control string up to BEL.
  const std::string string_body = Without(bytes, [&](uint8_t b) {
    return b == 0x07 || b == 0x1b || b == 0x18 || b == 0x1a || is_c1(b);
  });
  const struct {
    std::string_view introducer, body, end;
  } sequences[] = {{"\x1b[", csi_body, "S"},       {"\x9b", csi_body, "S"},
                   {"\xc2\x9b", csi_body, "S"},   {"\x1b]", string_body, "\x07"},
                   {"\x9d", string_body, "\x07"}, {"\xc2\x90", string_body, "\x1b\\"}};
  for (const auto& sequence : sequences) {
    const std::string whole =
        std::string(sequence.introducer) + std::string(sequence.body) + std::string(sequence.end) + "w";
    const size_t at = std::min(cut, whole.size());
    const Run run = Feed(std::string_view(whole).substr(0, at), std::string_view(whole).substr(at));
    std::vector<console::Key> keys = run.keys;
    keys.insert(keys.end(), run.settled.begin(), run.settled.end());
    Check(!keys.empty() && keys.back() == console::CharacterKey('w'), "key after a sequence");
    keys.pop_back();
    for (const console::Key& key : keys) Check(!IsCommand(key), "command from inside a sequence");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = size == 0 ? 0 : data[0] * size / 256;

  const Run whole = Feed(bytes, {});
  const Run split = Feed(bytes.substr(0, cut), bytes.substr(cut));
  Check(whole == split, "keys depend on where the reads are cut");
  for (const std::vector<console::Key>* keys : {&whole.keys, &whole.settled}) {
    for (const console::Key& key : *keys) CheckKey(key);
  }

  CheckDecodeKey(bytes, cut);
  CheckInsideSequences(bytes, cut);
  CheckPaste(std::string(bytes), cut);
  return 0;
}
