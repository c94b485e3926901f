#pragma once

#include <fstream>
#include <string>

// The share of the machine's processor time its host gave to other guests (the "steal" column of
// /proc/stat) over a stretch of a benchmark. On a shared virtual machine frames take longer while it
// is high, so a figure is printed with it.
class StolenTime {
 public:
  void Start() { start_ = Read(); }
  // Percent of all processor time since Start; negative where /proc/stat cannot be read.
  double Percent() const {
    const Sample now = Read();
    if (!start_.read || !now.read || now.total <= start_.total) return -1.0;
    return 100.0 * static_cast<double>(now.steal - start_.steal) / static_cast<double>(now.total - start_.total);
  }

 private:
  struct Sample {
    unsigned long long steal = 0;
    unsigned long long total = 0;
    bool read = false;
  };

  // The first line: "cpu user nice system idle iowait irq softirq steal ...".
  static Sample Read() {
    Sample sample;
    std::ifstream stat("/proc/stat");
    std::string label;
    if (!(stat >> label) || label != "cpu") return sample;
    unsigned long long value = 0;
    for (int column = 0; column < 8 && stat >> value; ++column) {
      sample.total += value;
      if (column == 7) {
        sample.steal = value;
        sample.read = true;
      }
    }
    return sample;
  }

  Sample start_;
};
