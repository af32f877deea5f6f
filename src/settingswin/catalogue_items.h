// Item lists shared by the scan, transverter, key-assignment, control-surface, colour and SSB transmit
// pages of the settings window.
#pragma once

#include <initializer_list>
#include <utility>

class CComboBox;

// 1: the keypad pod's key-assignment rows carry the numeric-key captions ("Numeric Key 1" ... "Period
// Key"); 0: the function-key captions ("Function Key 1" ... "Function Key 11"), used when a radio is
// configured and no serial tuning knob stands in for the pod.
extern int g_podnumericlabels;

// Decides g_podnumericlabels from the radio family; the key-assignment captions are chosen after it.
void DecidePodKeyLabels();

// Adjusts the number of button-action rows the assignment lists offer to the radio family, once per run,
// and keeps it within the action table.
void AdjustOfferedButtonActions();

// The offered button actions (the leading rows of the action table), each with its action id.
void AddButtonActions(CComboBox* list);
// The knob actions (the Tmate2 knob lists), each with its action id.
void AddKnobActions(CComboBox* list);
// Entries without item data.
void AddItems(CComboBox* list, std::initializer_list<const char*> items);
// Entries each with its item data.
void AddItemsWithData(CComboBox* list, std::initializer_list<std::pair<const char*, int>> items);

// The 17 colour names every colour list offers, in order.
inline constexpr int kColorChoices = 17;
extern const char* const kColorChoiceNames[kColorChoices];

// The Flex 6000 receive-antenna choices of the transverter pages; the 6600 and 6700 name the transverter
// ports XVTA and XVTB.
void AddReceiveAntennas(CComboBox* list);

// The SSB transmit-filter entries of the radio family with their filter rows as item data.
void AddTransmitFilters(CComboBox* list);
// Rows 1 to 26 of the receive-filter table with their row numbers as item data: the SSB entries of most
// radios, and the AM list's entries whenever that list is filled.
void AddReceiveFilterRows(CComboBox* list);
