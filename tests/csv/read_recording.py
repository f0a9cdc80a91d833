#!/usr/bin/env python3
"""Reads a recording the tool writes with Python's csv module, a reader of its
own, and checks it as a spreadsheet or a log viewer would see it: the records
ahead of the table (first field starting with '#') name the format, the tool,
the controller and its settings; the header names every column with its unit,
every row has one field per column, times
carry milliseconds and go forward, numbers are plain decimals with a point, and
the numbers agree with the raw frame at the end of the row as the controller's
protocol scales them.

    read_recording.py WRITER OUTPUT.csv     runs WRITER OUTPUT.csv, then reads it
"""
import csv
import datetime
import subprocess
import sys

HEADER = (["time", "rpm"] + [f"petrol time {n} [ms]" for n in range(1, 9)] +
          ["gas time [ms]", "lambda 1 [V]", "lambda 2 [V]", "P1 [bar]", "MAP [kPa]", "battery [V]",
           "reducer temperature [°C]", "gas temperature [°C]", "tank voltage [V]", "gas level", "fuel",
           "errors", "frame (hex)"])


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def be16(f, at):
    return f[at] << 8 | f[at + 1]


def le16(f, at):
    return f[at + 1] << 8 | f[at]


def signed(b):
    return b - 256 if b > 127 else b


def check_row(number, row, previous_time):
    where = f"row {number}"
    if len(row) != len(HEADER):
        fail(f"{where} has {len(row)} fields, not {len(HEADER)}")
    values = dict(zip(HEADER, row))
    when = datetime.datetime.strptime(values["time"], "%Y-%m-%d %H:%M:%S.%f")
    if previous_time is not None and when < previous_time:
        fail(f"{where}: time goes back")
    frame = bytes.fromhex(values["frame (hex)"])
    if len(frame) != be16(frame, 1) or frame[3] != 0x55:
        fail(f"{where}: the frame is not a whole live frame")
    for name in HEADER[1:19]:
        text = values[name]
        if "," in text or not text.replace(".", "", 1).lstrip("-").isdigit():
            fail(f"{where}: {name} is {text!r}, not a plain number with a point")
    ignition = frame[4] & 1
    expected = {
        "rpm": 100 * frame[21],
        "gas time [ms]": (frame[18] << 16 | frame[19] << 8 | frame[20]) / 1000,
        "lambda 1 [V]": 0.0196 * frame[22] if ignition else 0,
        "lambda 2 [V]": 0.0196 * frame[55] if ignition else 0,
        "P1 [bar]": be16(frame, 23) / 100,
        "MAP [kPa]": be16(frame, 25),
        "battery [V]": round(23 * frame[29] / 375 + 0.7, 2),
        "reducer temperature [°C]": signed(frame[32]),
        "gas temperature [°C]": signed(frame[33]),
        "tank voltage [V]": round(0.0196 * frame[30], 2),
    }
    for n, at in enumerate([6, 8, 10, 12, 14, 16, 51, 53], start=1):
        expected[f"petrol time {n} [ms]"] = le16(frame, at) / 10
    for name, value in expected.items():
        if abs(float(values[name]) - value) > 0.006:
            fail(f"{where}: {name} is {values[name]}, the frame says {value}")
    if values["fuel"] not in ("LPG", "PB"):
        fail(f"{where}: fuel is {values['fuel']!r}")
    if values["fuel"] != ("LPG" if frame[5] & 1 else "PB"):
        fail(f"{where}: fuel disagrees with the frame")
    if not 0 <= int(values["gas level"]) <= 4:
        fail(f"{where}: gas level is {values['gas level']!r}")
    return when, values["errors"]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    writer, path = sys.argv[1], sys.argv[2]
    subprocess.run([writer, path], check=True)
    with open(path, newline="", encoding="utf-8") as f:
        records = list(csv.reader(f))
    info = {r[0][1:]: r[1:] for r in records if r and r[0].startswith("#")}
    rows = [r for r in records if r and not r[0].startswith("#")]
    if records[0] != ["#TAVU recording", "2"]:
        fail(f"the first record is {records[0]}")
    for key, wanted in (("firmware", ["5.9.11"]), ("variant", ["ver_2"])):
        if info.get(key) != wanted:
            fail(f"{key} is {info.get(key)}, not {wanted}")
    if not info.get("tool", [""])[0].startswith("TAVU "):
        fail(f"the tool is {info.get('tool')}")
    if len(info.get("cylinders", [])) != 1 or not info["cylinders"][0].isdigit():
        fail(f"the cylinders are {info.get('cylinders')}")
    corrections = info.get("injector corrections", [])
    if len(corrections) != 8 or not all(c.lstrip("-").isdigit() for c in corrections):
        fail(f"the injector corrections are {corrections}")
    if rows[0] != HEADER:
        fail(f"the header is {rows[0]}")
    if len(rows) < 30:
        fail(f"only {len(rows) - 1} rows")
    previous = None
    errors = set()
    for number, row in enumerate(rows[1:], start=1):
        previous, error = check_row(number, row, previous)
        errors.add(error)
    # The errors field as written in Polish, in Greek, and with a comma and quotes.
    wanted = ['1 - gas pressure "low", see P1; 2', "1 - Cisnienie gazu za niskie; 2", "; 2 - "]
    for text in wanted:
        if not any(text in e for e in errors):
            fail(f"no errors field holds {text!r}: {sorted(errors)}")
    if not any(any("\u0370" <= c <= "\u03ff" for c in e) for e in errors):
        fail("no errors field in Greek")
    print(f"{len(rows) - 1} rows of {len(HEADER)} columns read with Python's csv module")
    return 0


if __name__ == "__main__":
    sys.exit(main())
