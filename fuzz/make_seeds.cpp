// Writes the seed corpora of the fuzz targets from the simulated controller's
// own replies and the tool's own frames: make_seeds OUTPUT_DIR
#include <filesystem>
#include <fstream>
#include <string>

#include "core/controller/live_recording.h"
#include "core/files/data_file.h"
#include "core/link/wire_codec.h"
#include "sim/controller.h"

namespace {

namespace fs = std::filesystem;
using tavu::Bytes;

void Write(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Wire(const Bytes& command) { return tavu::WireImage(tavu::FrameCommand(command, {})); }

// A chunk in the link target's input: a step byte under 0xC0, its length, its bytes.
void AddChunks(Bytes& input, const Bytes& wire, std::size_t chunk) {
  for (std::size_t at = 0; at < wire.size(); at += chunk) {
    const std::size_t n = std::min(chunk, wire.size() - at);
    input.push_back(0x01);
    input.push_back(static_cast<std::uint8_t>(n));
    input.insert(input.end(), wire.begin() + static_cast<std::ptrdiff_t>(at),
                 wire.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path out = argv[1];
  const Bytes poll{0x55, 0x01}, read{0x66, 0x00}, service{0x4E, 0x00}, setting{0x13, 0x01};
  for (const std::string firmware : {"3.7.7", "5.9.11"}) {
    tavu::sim::Options options;
    options.firmware = firmware;
    tavu::sim::Controller controller(options);
    const Bytes greeting = controller.answer({0x66, 0x01});
    controller.advance(5000);
    const Bytes live = controller.answer(poll);
    const Bytes block = controller.answer(service);
    const Bytes echo = controller.answer(setting);
    const std::uint8_t gen = firmware == "3.7.7" ? 0 : 1;
    const std::string tag = "-" + firmware;

    Bytes image{gen};
    image.insert(image.end(), greeting.begin(), greeting.end());
    Write(out / "settings_image", "reply" + tag, image);
    Write(out / "live_frame", "frames" + tag, [&] {
      Bytes input{gen};
      for (const Bytes& frame : {live, echo, live}) {
        input.push_back(static_cast<std::uint8_t>(frame.size()));
        input.insert(input.end(), frame.begin(), frame.end());
      }
      return input;
    }());

    // The link from each state: the replies the controller would send next, whole
    // and in small chunks, with ticks between them.
    tavu::sim::Controller wire(options);
    const auto scrambled = [&](const Bytes& command) { return wire.receive(Wire(command)); };
    const Bytes greetingWire = scrambled({0x66, 0x01}).front();
    const Bytes liveWire = scrambled(poll).front();
    const Bytes serviceWire = scrambled(service).front();
    const Bytes readWire = scrambled(read).front();
    for (std::uint8_t state = 0; state < 5; ++state) {
      for (std::size_t chunk : {std::size_t{255}, std::size_t{7}}) {
        Bytes input{static_cast<std::uint8_t>(state | (gen ? 0 : 0x80))};
        AddChunks(input, state == 0 ? greetingWire : liveWire, chunk);
        input.push_back(0xC1);  // a tick
        AddChunks(input, serviceWire, chunk);
        input.push_back(0xC1);
        AddChunks(input, readWire, chunk);
        input.push_back(0xC0);  // the reply time-out
        Write(out / "link_receive", "state" + std::to_string(state) + "-chunk" + std::to_string(chunk) + tag, input);
      }
    }

    // The service target: its pick, the two spins, then the block as the link
    // hands it over (the reply from byte 4 on).
    for (const std::uint8_t pick : {std::uint8_t{0}, std::uint8_t{3}}) {
      Bytes input{static_cast<std::uint8_t>(pick | (gen ? 0 : 1)), 40, 128};
      input.insert(input.end(), block.begin() + std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(block.size())),
                   block.end());
      Write(out / "service_block", "block" + std::to_string(pick) + tag, input);
    }
    // The loader target: a file the tool writes from the controller's settings
    // image, under the matching firmware text.
    const Bytes settings = controller.answer(read);
    const std::string version = gen ? "5.09.11" : "3.07.07";
    Bytes file{static_cast<std::uint8_t>(gen ? 0x02 : 0x01)};
    const Bytes encoded = tavu::EncodeDataFile(settings, version, 17);
    file.insert(file.end(), encoded.begin(), encoded.end());
    Write(out / "data_file", "file" + tag, file);

    Bytes frames{gen};
    for (const Bytes& command : {Bytes{0x66, 0x01}, poll, read, service, setting, Bytes{0x26}}) {
      const Bytes w = Wire(command);
      frames.push_back(static_cast<std::uint8_t>(w.size()));
      frames.insert(frames.end(), w.begin(), w.end());
      frames.push_back(100);
    }
    Write(out / "sim_parser", "frames" + tag, frames);

    // The replay target: its steps and row, then a recording of three live
    // frames 240 ms apart, its last row cut off.
    Bytes recording{0x35, 1};
    tavu::RecordingInfo info;
    info.firmware = "5.9.11";
    info.variant = "ver_2";
    info.cylinders = 4;
    info.corrections = std::array<int, 8>{3, -2, 0, 0, 0, 0, 0, 0};
    std::string text = tavu::RecordingStart(info);
    for (int i = 0; i < 3; ++i) {
      controller.advance(240);
      const tavu::Bytes frame = controller.answer(poll);
      tavu::AppendRecordingRow(text, tavu::DecodeLiveValues(frame).value_or(tavu::LiveValues{}),
                               {2026, 12, 11, 10, 30, 0, 240 * i}, frame);
    }
    text.resize(text.size() - 40);
    recording.insert(recording.end(), text.begin(), text.end());
    Write(out / "recording", "recording" + tag, recording);
    Write(out / "viewer", "recording" + tag, recording);  // the log viewer reads the same files
  }
  return 0;
}
