#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/bytes.h"

namespace tavu::platform {

// The fixed line the controller speaks: a custom rate, 8 data bits, no parity,
// one stop bit, no flow control, DTR and RTS held off.
struct LineSettings {
  int baudRate = 7200;
  int dataBits = 8;
  int stopBits = 1;
  bool parity = false;
  bool flowControl = false;
  bool dtr = false;
  bool rts = false;
};

// What kept the last open (or the line's setting) from succeeding, or ended an
// open port. The port tells the kind only; the words are made above it, in the
// window's language.
enum class PortFailure {
  None,
  Missing,           // no such port
  Busy,              // another program holds it (or it is open already)
  PermissionDenied,  // the user may not open it (on Linux: not in the dialout group)
  RateRefused,       // the adapter cannot run the controller's rate
  Gone,              // the device went away (its adapter or cable was pulled out)
  Other,             // anything else; failureDetail() holds the system's words
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Names of the serial ports present, in the system's order; nullopt when the
  // list cannot be read.
  virtual std::optional<std::vector<std::string>> availablePorts() = 0;

  // Opens the port by system name (ttyUSB0, COM3) or path (/dev/pts/7). No effect
  // when it is open already. On failure returns false and failure() tells the kind.
  virtual bool open(const std::string& name) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Sets the line of an open port. Returns false when the port refuses the rate
  // (failure() is then RateRefused); a pseudo-terminal, which has no rate, accepts.
  virtual bool configure(const LineSettings& settings) = 0;

  // One write to the driver. Failures surface as a port error; nothing is returned.
  virtual void write(const Bytes& piece) = 0;
  // Lets the line idle for the given time between two pieces of one frame.
  virtual void pause(int milliseconds) = 0;

  virtual std::size_t bytesAvailable() = 0;
  virtual Bytes read(std::size_t count) = 0;
  // Drops every byte that has arrived and not been read: the tail of a reply
  // meant for an earlier conversation (a program that closed the port while
  // its controller was still answering) must not be taken for a new reply.
  virtual void discardInput() = 0;
  virtual void clearError() = 0;
  // The kind of the last failure of open() or configure(), or Gone once an open
  // port's device went away.
  virtual PortFailure failure() const = 0;
  // The system's own words for the last failure, in its language, for a trace
  // or a log; never the message a fitter is shown. Empty when there are none.
  virtual std::string failureDetail() const { return {}; }

  // Called, on the one thread of the program, whenever bytes have arrived; the
  // argument is the number that can be read now.
  void setReceiveHandler(std::function<void(std::size_t)> handler) { onReceive_ = std::move(handler); }

 protected:
  void notifyReceived(std::size_t count) {
    if (onReceive_) onReceive_(count);
  }

 private:
  std::function<void(std::size_t)> onReceive_;
};

}  // namespace tavu::platform
