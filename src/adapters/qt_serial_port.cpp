#include "adapters/qt_serial_port.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QThread>
#include <QTimer>

namespace tavu::adapters {
namespace {

// The device file behind a port name: ttyUSB0 -> /dev/ttyUSB0; a path stays as it is.
QString DevicePath(const QString& name) {
  if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./")) || name.startsWith(QLatin1String("../")))
    return name;
  return QLatin1String("/dev/") + name;
}

// The kind of an open that failed, from Qt's error and the device file.
platform::PortFailure KindOfOpenFailure(QSerialPort::SerialPortError error, const QString& portName,
                                        const QString& detail) {
  using platform::PortFailure;
  switch (error) {
    case QSerialPort::PermissionError: {
#ifdef Q_OS_WIN
      return PortFailure::Busy;  // Windows denies access to a port another program holds
#else
      const QFileInfo device(DevicePath(portName));
      if (device.exists() && !(device.isReadable() && device.isWritable())) return PortFailure::PermissionDenied;
      return PortFailure::Busy;  // readable and writable, yet refused: it is locked by another program
#endif
    }
    case QSerialPort::DeviceNotFoundError:
      return PortFailure::Missing;
    case QSerialPort::OpenError:
      return PortFailure::Busy;  // open already
    default:
      break;
  }
  if (detail.contains(QLatin1String("busy"), Qt::CaseInsensitive)) return PortFailure::Busy;
  return PortFailure::Other;
}

}  // namespace

QtSerialPort::QtSerialPort() {
  QObject::connect(&port_, &QSerialPort::readyRead, [this] { onReadyRead(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) { onError(e); });
}

QtSerialPort::~QtSerialPort() {
  QObject::disconnect(&port_, nullptr, nullptr, nullptr);
  port_.close();
}

std::optional<std::vector<std::string>> QtSerialPort::availablePorts() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) names.push_back(info.portName().toStdString());
  return names;
}

bool QtSerialPort::open(const std::string& name) {
  if (port_.isOpen()) return true;
  detail_.clear();
  failure_ = platform::PortFailure::None;
  port_.setPortName(QString::fromStdString(name));
  if (port_.open(QIODevice::ReadWrite)) {
    // Whatever the driver kept from before (a reply to a program that closed
    // the port while its controller answered) belongs to no request of ours.
    port_.clear(QSerialPort::AllDirections);
    port_.clearError();
    return true;
  }
  detail_ = port_.errorString().toStdString();
  failure_ = KindOfOpenFailure(port_.error(), QString::fromStdString(name), port_.errorString());
  port_.clearError();
  return false;
}

void QtSerialPort::close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

bool QtSerialPort::isPseudoTerminal() const {
  // A symbolic link to the device (as under /dev/serial/by-id/) counts as the device it names.
  const QString device = DevicePath(port_.portName());
  const QString target = QFileInfo(device).canonicalFilePath();
  return (target.isEmpty() ? device : target).startsWith(QLatin1String("/dev/pts/"));
}

bool QtSerialPort::configure(const platform::LineSettings& settings) {
  if (!port_.isOpen()) return false;
  if (!port_.setBaudRate(settings.baudRate)) {
    detail_ = port_.errorString().toStdString();
    port_.clearError();
    if (!isPseudoTerminal()) {  // a pty has no line rate
      failure_ = platform::PortFailure::RateRefused;
      return false;
    }
  }
  port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
  port_.setParity(settings.parity ? QSerialPort::EvenParity : QSerialPort::NoParity);
  port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_.setFlowControl(settings.flowControl ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
  // A pseudo-terminal has no modem lines: these fail there, harmlessly.
  if (!port_.setDataTerminalReady(settings.dtr)) port_.clearError();
  if (!port_.setRequestToSend(settings.rts)) port_.clearError();
  return true;
}

void QtSerialPort::write(const Bytes& piece) {
  if (!port_.isOpen() || piece.empty()) return;
  writing_ = true;
  port_.write(reinterpret_cast<const char*>(piece.data()), static_cast<qint64>(piece.size()));
  port_.waitForBytesWritten(WriteTimeoutMs(piece.size()));
  writing_ = false;
  if (readyDuringWrite_) {
    readyDuringWrite_ = false;
    QTimer::singleShot(0, &port_, [this] {
      if (port_.isOpen() && port_.bytesAvailable() > 0) notifyReceived(static_cast<std::size_t>(port_.bytesAvailable()));
    });
  }
}

void QtSerialPort::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

std::size_t QtSerialPort::bytesAvailable() {
  return port_.isOpen() ? static_cast<std::size_t>(port_.bytesAvailable()) : 0;
}

Bytes QtSerialPort::read(std::size_t count) {
  if (!port_.isOpen()) return {};
  const QByteArray data = port_.read(static_cast<qint64>(count));
  return Bytes(data.begin(), data.end());
}

void QtSerialPort::discardInput() {
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.clearError();
}

void QtSerialPort::clearError() { port_.clearError(); }

void QtSerialPort::onReadyRead() {
  if (writing_) {
    readyDuringWrite_ = true;
    return;
  }
  notifyReceived(static_cast<std::size_t>(port_.bytesAvailable()));
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
  // The device went away (cable pulled, pty closed). Its descriptor would keep
  // signalling, so the port is closed once the current event ends; the link's
  // reply time-out then drops the connection as for a silent controller.
  if (error != QSerialPort::ResourceError) return;
  failure_ = platform::PortFailure::Gone;
  detail_ = port_.errorString().toStdString();
  QTimer::singleShot(0, &port_, [this] {
    if (port_.isOpen()) port_.close();
  });
}

}  // namespace tavu::adapters
