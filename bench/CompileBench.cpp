#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "compiler/CompileProject.h"

namespace {

constexpr int kRowsPerTable = 512;

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ParGenText() {
  const std::pair<const char*, const char*> elements[] = {
      {"BACnet_Master_Type", "0"},
      {"BACnet_Master_IP1", "192"},
      {"BACnet_Master_IP2", "168"},
      {"BACnet_Master_IP3", "0"},
      {"BACnet_Master_IP4", "10"},
      {"BACnet_Master_SM1", "255"},
      {"BACnet_Master_SM2", "255"},
      {"BACnet_Master_SM3", "255"},
      {"BACnet_Master_SM4", "0"},
      {"BACnet_Master_EN_GAT", "1"},
      {"BACnet_Master_GAT1", "192"},
      {"BACnet_Master_GAT2", "168"},
      {"BACnet_Master_GAT3", "0"},
      {"BACnet_Master_GAT4", "1"},
      {"BACnet_Master_Port", "47808"},
      {"BACnet_Master_IP_Device_Name", "plantroom-north"},
      {"BACnet_Master_Dev_Instance", "4001"},
      {"BACnet_Master_TimeOut_Polling", "2000"},
      {"BACnet_Master_Send_IAm", "60"},
      {"BACnet_Master_Ser_Baud", "4"},
      {"BACnet_Master_Ser_Par", "0"},
      {"BACnet_Master_Ser_Device_Name", "devicename1"},
      {"BACnet_Master_Ser_MAC_Address", "3"},
      {"BACnet_Master_Ser_Max_Master", "127"},
      {"BACnet_Master_Ser_Max_Info_Frames", "1"},
      {"BACnet_Master_Ser_Dev_Instance", "4002"},
      {"Modbus_TCP_Slave_IP1", "192"},
      {"Modbus_TCP_Slave_IP2", "168"},
      {"Modbus_TCP_Slave_IP3", "0"},
      {"Modbus_TCP_Slave_IP4", "11"},
      {"Modbus_TCP_Slave_SM1", "255"},
      {"Modbus_TCP_Slave_SM2", "255"},
      {"Modbus_TCP_Slave_SM3", "255"},
      {"Modbus_TCP_Slave_SM4", "0"},
      {"Modbus_TCP_Slave_EN_GAT", "1"},
      {"Modbus_TCP_Slave_GAT1", "192"},
      {"Modbus_TCP_Slave_GAT2", "168"},
      {"Modbus_TCP_Slave_GAT3", "0"},
      {"Modbus_TCP_Slave_GAT4", "1"},
      {"Modbus_TCP_Slave_Port", "502"},
  };
  std::string xml = "<Par_Gen>";
  for (const auto& [name, value] : elements) xml += std::string("<") + name + ">" + value + "</" + name + ">";
  return xml + "</Par_Gen><!--SW_VERSION = 1.202-->";
}

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

// Rows with every attribute filled; the destination forms take turns.
std::string Destination(int i) {
  switch (i % 3) {
    case 0:
      return Attribute("Destination_Length", "6") +
             Attribute("Destination_Address", "10.0.1." + std::to_string(i % 250) + ":47808");
    case 1:
      return Attribute("Destination_Length", "M3") +
             Attribute("Destination_Address", "10, 20, " + std::to_string(i % 250));
    default:
      return Attribute("Destination_Length", "2") + Attribute("Destination_Address", std::to_string(1000 + i));
  }
}

std::string AccessText() {
  std::string xml = "<BACnet_Master_Access><BACnet_Read>";
  for (int i = 0; i < kRowsPerTable; ++i) {
    xml += "<row" + Attribute("Enable", "Y") +
           Attribute("IP_Address_Slave_ID", "192.168.1." + std::to_string(1 + i % 250)) +
           Attribute("Object_Type", i % 2 ? "Analog Input" : "Multi-State Value") +
           Attribute("Instance", std::to_string(i)) + Attribute("Property", "Present Value (85)") +
           Attribute("NumByte", "4") + Attribute("Enable_Destination", "Y") +
           Attribute("Destination_Network", std::to_string(100 + i)) + Destination(i) + Attribute("PollTime", "1000") +
           Attribute("MaxError", "3") + Attribute("Position", std::to_string(4 * i)) + Attribute("StartBit", "0") +
           Attribute("Swap", "N") + Attribute("FloatToInt", "Y") + Attribute("MultiplicationFactor", "0,5") +
           Attribute("Mnemonic", "AI_" + std::to_string(i) + " - Room") + "/>";
  }
  xml += "</BACnet_Read><BACnet_Write>";
  for (int i = 0; i < kRowsPerTable; ++i) {
    xml += "<row" + Attribute("Enable", "Y") +
           Attribute("IP_Address_Slave_ID", "192.168.2." + std::to_string(1 + i % 250)) +
           Attribute("Object_Type", "Analog Value") + Attribute("Data_Type", "Real") +
           Attribute("Instance", std::to_string(i)) + Attribute("Property", "Present Value (85)") +
           Attribute("Priority", "8") + Attribute("NumByte", "4") + Attribute("Enable_Destination", "N") +
           Attribute("Destination_Network", "1") + Destination(i) + Attribute("OnChange", "Y") +
           Attribute("OnCMD", "N") + Attribute("OnTimer", "Y") + Attribute("PollTime", "5000") +
           Attribute("MaxError", "3") + Attribute("Position", std::to_string(2048 + 4 * i)) +
           Attribute("StartBit", "0") + Attribute("Swap", "Y") + Attribute("IntToFloat", "Y") +
           Attribute("MultiplicationFactor", "0.1") + Attribute("Mnemonic", "AV_" + std::to_string(i) + " - Setpoint") +
           "/>";
  }
  return xml + "</BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.202-->";
}

struct Project {
  std::string dir = MakeFolder();
  std::string parGen = dir + "/ParGen.xml";
  std::string access = dir + "/BACnet_Master_Access.xml";

  Project() {
    std::filesystem::create_directories(dir + "/bin");
    WriteText(parGen, ParGenText());
    WriteText(access, AccessText());
  }
  ~Project() { std::filesystem::remove_all(dir); }
};

void BM_CompileProjectToBankFiles(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    rudoridavu::CompileResult result = rudoridavu::CompileProject(project.parGen, project.access, ',');
    rudoridavu::BankFilesReport report = rudoridavu::WriteBankFiles(project.dir, result.images);
    if (result.rowCount != 2 * kRowsPerTable || !report.AllWritten()) state.SkipWithError("compile failed");
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_CompileProjectToBankFiles)->Unit(benchmark::kMicrosecond);

// The floor: parse the same two files and write four files of the same sizes.
void BM_ParseAndWriteFloor(benchmark::State& state) {
  Project project;
  const std::vector<std::pair<std::string, std::size_t>> files = {{"bank1.bin", 2048},
                                                                  {"bank2.bin", 48 * 2 * kRowsPerTable},
                                                                  {"bank1_ESP32.bin", 2048},
                                                                  {"bank2_ESP32.bin", 48 * 2 * kRowsPerTable}};
  const std::string bytes(48 * 2 * kRowsPerTable, '\x5A');
  for (auto _ : state) {
    pugi::xml_document parGen;
    pugi::xml_document access;
    if (!parGen.load_file(project.parGen.c_str()) || !access.load_file(project.access.c_str())) {
      state.SkipWithError("parse failed");
    }
    for (const auto& [name, size] : files) {
      std::ofstream out(project.dir + "/bin/" + name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(size));
    }
    benchmark::DoNotOptimize(access);
  }
}
BENCHMARK(BM_ParseAndWriteFloor)->Unit(benchmark::kMicrosecond);

// The same pair without the files, to tell the compile's own cost from the cost of durable writes.
void BM_CompileProjectOnly(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    rudoridavu::CompileResult result = rudoridavu::CompileProject(project.parGen, project.access, ',');
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CompileProjectOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseOnlyFloor(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    pugi::xml_document parGen;
    pugi::xml_document access;
    benchmark::DoNotOptimize(parGen.load_file(project.parGen.c_str()));
    benchmark::DoNotOptimize(access.load_file(project.access.c_str()));
  }
}
BENCHMARK(BM_ParseOnlyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
