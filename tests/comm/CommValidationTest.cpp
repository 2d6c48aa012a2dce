/*
 * Checks how Controllo_Dati judges a whole set of communication parameters: it gives nothing when
 * all is well, otherwise the message slot and text of the first bad field. The table cases start
 * from the defaults, choose the BACnet type, change a field and compare the slot. The tests after
 * them settle the wording of the Modbus port message, the order of the checks and the use of
 * changed language texts. The type decides what is checked: 0 the BACnet/IP fields, 1 the MS/TP
 * fields, and the Modbus TCP side with either.
 */
#include <gtest/gtest.h>

#include "comm/CommValidation.h"

namespace rudoridavu {
namespace {

// One changed field and the slot expected for it. The gateway switch enGat applies to both the
// BACnet and the Modbus side and stays off where a case leaves it out.
struct FieldCase {
  const char* type;  // BACnet_Master_Type
  CommSetting setting;
  const char* value;
  int slot;  // 0: passes
  const char* enGat = "0";
};

// GoogleTest prints a parameter with this operator, so a failing case shows the type, the element
// and the value in place of raw bytes. It must be in the namespace of FieldCase to be found.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
  return out << "type " << c.type << ", " << CommSettings()[c.setting].element << "=\"" << c.value << "\"";
}

class CommChecks : public testing::TestWithParam<FieldCase> {
 protected:
  // The messages are taken from this table and compared with it again, so it has to be filled
  // before the check runs.
  CommChecks() { texts.LoadDefaultTexts(); }
  StringTable texts;
};

TEST_P(CommChecks, RefuseTheFirstBadFieldWithItsMessage) {
  const FieldCase& c = GetParam();
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  parameters[BACnet_Master_Type] = c.type;
  parameters[BACnet_Master_EN_GAT] = c.enGat;
  parameters[Modbus_TCP_Slave_EN_GAT] = c.enGat;
  // Written last, so a case about the type or a gateway switch would keep its own value and not
  // the one set above.
  parameters[c.setting] = c.value;
  std::optional<CheckFault> fault = Controllo_Dati(parameters, texts);
  if (c.slot == 0) {
    // The text is only read when the expectation fails, and then the optional does hold a fault.
    EXPECT_FALSE(fault) << fault->text;
  } else {
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->slot, c.slot);
    // Only the first 30 bytes are compared, because a message can go on with a value that the
    // table does not have, such as the BACnet port after the text of slot 501. Searching backwards
    // from position 0 can match only at the very start.
    EXPECT_EQ(fault->text.rfind(texts[c.slot].substr(0, 30), 0), 0u) << fault->text;
  }
}

// Limits are tried from both sides: port 65535 passes and 65536 does not, instance 4194303 passes
// and 4194304 does not, and Send_IAm takes 60 to 3600 as well as 0. Port 10000 is refused although
// it lies inside the range. The gateway value "abc" is refused with the switch at 1 and passes
// with it at 0.
INSTANTIATE_TEST_SUITE_P(
    BACnetIP, CommChecks,
    testing::Values(
        FieldCase{"0", BACnet_Master_IP1, "256", 425}, FieldCase{"0", BACnet_Master_IP2, "-1", 426},
        FieldCase{"0", BACnet_Master_IP3, "", 427}, FieldCase{"0", BACnet_Master_IP4, "x", 428},
        FieldCase{"0", BACnet_Master_SM1, "300", 429}, FieldCase{"0", BACnet_Master_SM2, "300", 430},
        FieldCase{"0", BACnet_Master_SM3, "300", 431}, FieldCase{"0", BACnet_Master_SM4, "300", 432},
        FieldCase{"0", BACnet_Master_GAT1, "abc", 433, "1"}, FieldCase{"0", BACnet_Master_GAT2, "256", 434, "1"},
        FieldCase{"0", BACnet_Master_GAT3, "256", 435, "1"}, FieldCase{"0", BACnet_Master_GAT4, "256", 436, "1"},
        FieldCase{"0", BACnet_Master_GAT1, "abc", 0, "0"}, FieldCase{"0", BACnet_Master_Port, "10000", 437},
        FieldCase{"0", BACnet_Master_Port, "65536", 437}, FieldCase{"0", BACnet_Master_Port, "65535", 0},
        FieldCase{"0", BACnet_Master_Port, "0", 0}, FieldCase{"0", BACnet_Master_IP_Device_Name, "Device1", 447},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "my-device", 447},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "dev 1", 447},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "dev_1", 447},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "caf\xC3\xA9", 447},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "", 0},
        FieldCase{"0", BACnet_Master_IP_Device_Name, "devicename1", 0},
        FieldCase{"0", BACnet_Master_Dev_Instance, "4194303", 0},
        FieldCase{"0", BACnet_Master_Dev_Instance, "4194304", 438}, FieldCase{"0", BACnet_Master_Send_IAm, "0", 0},
        FieldCase{"0", BACnet_Master_Send_IAm, "59", 2730}, FieldCase{"0", BACnet_Master_Send_IAm, "60", 0},
        FieldCase{"0", BACnet_Master_Send_IAm, "3600", 0}, FieldCase{"0", BACnet_Master_Send_IAm, "3601", 2730},
        FieldCase{"0", BACnet_Master_Send_IAm, "", 2730},
        // Never checked: polling time-out, MS/TP fields while BACnet/IP is selected.
        FieldCase{"0", BACnet_Master_TimeOut_Polling, "abc", 0}, FieldCase{"0", BACnet_Master_Ser_Max_Master, "0", 0}));

// The last case is the counterpart of one in the Modbus list: 47808 passes as Modbus port here,
// since no BACnet port is in use with MS/TP, and is refused there because BACnet/IP has that port
// by default.
INSTANTIATE_TEST_SUITE_P(
    BACnetMSTP, CommChecks,
    testing::Values(FieldCase{"1", BACnet_Master_Ser_MAC_Address, "128", 439},
                    FieldCase{"1", BACnet_Master_Ser_MAC_Address, "127", 0},
                    FieldCase{"1", BACnet_Master_Ser_Max_Master, "0", 440},
                    FieldCase{"1", BACnet_Master_Ser_Max_Master, "127", 0},
                    FieldCase{"1", BACnet_Master_Ser_Max_Info_Frames, "100", 0},
                    FieldCase{"1", BACnet_Master_Ser_Max_Info_Frames, "101", 441},
                    FieldCase{"1", BACnet_Master_Ser_Dev_Instance, "4194304", 557},
                    // The " Ethernet Update " box and the BACnet/IP fields are not checked with MS/TP.
                    FieldCase{"1", BACnet_Master_IP1, "300", 0}, FieldCase{"1", BACnet_Master_Port, "10000", 0},
                    FieldCase{"1", BACnet_Master_IP_Device_Name, "BAD NAME", 0},
                    FieldCase{"1", BACnet_Master_Ser_Device_Name, "BAD NAME", 0},
                    FieldCase{"1", Modbus_TCP_Slave_Port, "47808", 0}));

// Port 10000 is refused for its own sake, 47808 only because it equals the default BACnet port.
// Type 5 shows that an unknown type skips the BACnet fields, even an address part of 999, but not
// the Modbus ones.
INSTANTIATE_TEST_SUITE_P(
    ModbusTCP, CommChecks,
    testing::Values(
        FieldCase{"0", Modbus_TCP_Slave_IP1, "256", 521}, FieldCase{"0", Modbus_TCP_Slave_IP2, "256", 522},
        FieldCase{"0", Modbus_TCP_Slave_IP3, "256", 523}, FieldCase{"0", Modbus_TCP_Slave_IP4, "256", 524},
        FieldCase{"0", Modbus_TCP_Slave_SM1, "256", 525}, FieldCase{"0", Modbus_TCP_Slave_SM2, "256", 526},
        FieldCase{"0", Modbus_TCP_Slave_SM3, "256", 527}, FieldCase{"0", Modbus_TCP_Slave_SM4, "256", 528},
        FieldCase{"0", Modbus_TCP_Slave_GAT1, "x", 529, "1"}, FieldCase{"0", Modbus_TCP_Slave_GAT2, "x", 530, "1"},
        FieldCase{"0", Modbus_TCP_Slave_GAT3, "x", 531, "1"}, FieldCase{"0", Modbus_TCP_Slave_GAT4, "x", 532, "1"},
        FieldCase{"0", Modbus_TCP_Slave_Port, "502", 0}, FieldCase{"0", Modbus_TCP_Slave_Port, "10000", 501},
        FieldCase{"0", Modbus_TCP_Slave_Port, "47808", 501}, FieldCase{"0", Modbus_TCP_Slave_Port, "-5", 501},
        // A type outside the list checks only the Modbus TCP side.
        FieldCase{"5", BACnet_Master_IP1, "999", 0}, FieldCase{"5", Modbus_TCP_Slave_Port, "70000", 501}));

// Every test gets its own default texts and default parameters, so it states only the fields in
// which it differs from a valid set.
class CommMessages : public testing::Test {
 protected:
  CommMessages() { texts.LoadDefaultTexts(); }
  StringTable texts;
  CommunicationParameters parameters = CommunicationParameters::Defaults();
};

TEST_F(CommMessages, ModbusPortEqualToTheBACnetPortNamesThatPort) {
  // The number at the end of the message comes from the parameters, not from the table: the text
  // of the slot is completed with the BACnet port in use.
  parameters[Modbus_TCP_Slave_Port] = "47808";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->text,
            "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000 and 47808");
}

TEST_F(CommMessages, ModbusPortRefusedWithMstpEndsAtTheLastCondition) {
  // With MS/TP there is no BACnet port to name, so the sentence must end at 10000 and not with an
  // open "and".
  parameters[BACnet_Master_Type] = "1";
  parameters[Modbus_TCP_Slave_Port] = "10000";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->text,
            "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000");
}

TEST_F(CommMessages, FirstFaultWinsAndDefaultsPass) {
  EXPECT_FALSE(Controllo_Dati(parameters, texts));
  // Both fields are bad, and the answer is 428 for the address and not 437 for the port: the
  // address is checked earlier and hides the later fault.
  parameters[BACnet_Master_IP4] = "x";
  parameters[BACnet_Master_Port] = "10000";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->slot, 428);
}

TEST_F(CommMessages, TextsComeFromTheCurrentLanguage) {
  // Set replaces one slot on top of the loaded defaults, so a message still in English would show
  // a text taken from somewhere other than the table.
  texts.Set(437, "Porta BACnet non valida");
  parameters[BACnet_Master_Port] = "10000";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->text, "Porta BACnet non valida");
}

TEST_F(CommMessages, TheModbusPortMessageWithoutABACnetPortIsTheLanguagesOwn) {
  // A language brings two texts for this fault. The first ends in a blank because the port number
  // is put behind it; the second is a full sentence for the case without a BACnet port, so nothing
  // has to be cut from the first.
  texts.Set(501, "Errore Modbus TCP Slave!! La porta deve essere diversa da 10000 e dalla porta BACnet ");
  texts.Set(Msg::ModbusPortNoBACnetPort, "Errore Modbus TCP Slave!! La porta deve essere diversa da 10000");
  parameters[Modbus_TCP_Slave_Port] = "10000";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->text,
            "Errore Modbus TCP Slave!! La porta deve essere diversa da 10000 e dalla porta BACnet 47808");
  parameters[BACnet_Master_Type] = "1";
  EXPECT_EQ(Controllo_Dati(parameters, texts)->text, "Errore Modbus TCP Slave!! La porta deve essere diversa da 10000");
}

// The answer is the reverse of what the name suggests: true reports a refused name. Lower-case
// letters, digits and the empty name pass; one capital, hyphen, underscore, blank, dot or
// non-ASCII byte is enough for a refusal.
TEST(DeviceName, TrueMeansNotValid) {
  EXPECT_FALSE(Check_Device_Name(""));
  EXPECT_FALSE(Check_Device_Name("abcxyz0189"));
  for (const char* name : {"A", "a-b", "a_b", "a b", "a.b", "\xC3\xA9"}) EXPECT_TRUE(Check_Device_Name(name)) << name;
}

}  // namespace
}  // namespace rudoridavu
