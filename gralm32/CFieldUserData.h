#pragma once
// The user data a program attaches to one field definition of a database,
// saved with it as a short length, a short field number and the bytes.
#include <cstdint>
#include <string>

class CFieldUserData {
public:
    void Set(int16_t field, const void* data, int16_t length);
    // False when the entry holds no data.
    bool Get(int16_t& field, const uint8_t*& data, int16_t& length) const;
    void Clear();
    int16_t Field() const { return m_field; }
    int16_t Length() const { return int16_t(m_data.size()); }

    // The saved entry: length, field number, then the data.
    void Write(std::string& out) const;
    // Reads one entry at pos; false when the bytes end inside it or the length
    // is negative.
    bool Read(const std::string& bytes, size_t& pos);

private:
    int16_t m_field = 0;
    std::string m_data;
};
