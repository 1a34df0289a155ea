#pragma once
// Reads a HID report descriptor item by item: short and long items, the
// global and local state, collections and the report fields they declare.
// Malformed input (a cut item, unbalanced collections, pop without push)
// is reported, never read past.

#include "platform/kernel/IOHIDElement.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace qv::kernel {

class IOHIDReportDescriptor
{
public:
    enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3, Long = 4 };

    struct Item
    {
        ItemType type = ItemType::Main;
        std::uint8_t tag = 0;
        std::uint8_t dataSize = 0;
        std::uint32_t data = 0;    // unsigned value of the data bytes
        std::int32_t signedData = 0;
        std::size_t offset = 0;    // of the prefix byte
    };

    // Main item tags.
    static constexpr std::uint8_t kInput = 0x8;
    static constexpr std::uint8_t kOutput = 0x9;
    static constexpr std::uint8_t kCollection = 0xA;
    static constexpr std::uint8_t kFeature = 0xB;
    static constexpr std::uint8_t kEndCollection = 0xC;

    struct Collection
    {
        std::uint32_t usagePage = 0;
        std::uint32_t usage = 0;
        std::uint8_t kind = 0; // 1 application
    };

    struct Result
    {
        bool complete = false;        // every byte read as whole items
        bool balanced = false;        // collections closed in order
        std::vector<Item> items;
        std::vector<Collection> topLevelCollections; // closed ones, in order
        std::vector<IOHIDElement> elements;
        bool usesReportIDs = false;
        std::map<std::uint8_t, std::uint32_t> inputReportBits; // id -> length in bits, id byte included
    };

    // The complete items at the start of the bytes; stops at a cut item.
    static std::vector<Item> readItems(std::span<const std::uint8_t> bytes, bool *complete = nullptr);
    static Result parse(std::span<const std::uint8_t> bytes);
    // Length in bytes (id byte included) of the input report with the id.
    static std::size_t inputReportLength(const Result &result, std::uint8_t reportID);
};

} // namespace qv::kernel
