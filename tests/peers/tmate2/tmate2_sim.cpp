// A simulated Tmate2 client library with the vendor's entry points, loaded by the program from its
// configured path. The surface's encoders and buttons are set by the test; what the program draws on the
// LCD is kept (segment n is bit n % 8 of image byte n / 8 here).
#include <cstring>

namespace {
int s_present = 1;
int s_open = 0;
int s_enc[3] = {1000, 2000, 3000};
int s_buttons = 0x1FF;  // all released: a pressed button reads as a 0 bit
int s_sends = 0;
int s_main = -1;
int s_smeter = -1;
unsigned char s_lcd[44] = {};
}  // namespace

extern "C" {

int TMate2OpenConnection() {
    if (!s_present) return -1;
    s_open = 1;
    return 0;
}

int TMate2CloseConnection() {
    s_open = 0;
    return 0;
}

int TMate2ReadValue(int* e1, int* e2, int* e3, int* buttons) {
    if (!s_open) return -1;
    *e1 = s_enc[0];
    *e2 = s_enc[1];
    *e3 = s_enc[2];
    *buttons = s_buttons;
    return 0;
}

int TMate2SetLcd(unsigned char* image) {
    std::memcpy(s_lcd, image, sizeof s_lcd);
    ++s_sends;
    return s_open ? 0 : -1;
}

void TMate2SetSegment(unsigned char* image, int segment, int on) {
    if (segment < 0 || segment >= 256) return;
    const unsigned char bit = static_cast<unsigned char>(1u << (segment % 8));
    if (on)
        image[segment / 8] |= bit;
    else
        image[segment / 8] &= static_cast<unsigned char>(~bit);
}

void TMate2WriteNumberOnMainDisplay(unsigned char*, int value) { s_main = value; }
void TMate2WriteNumberOnSmeterDisplay(unsigned char*, int value) { s_smeter = value; }

// ---- The test's side ----
void Tmate2SimPresent(int present) { s_present = present; }
void Tmate2SimSet(int e1, int e2, int e3, int buttons) {
    s_enc[0] = e1;
    s_enc[1] = e2;
    s_enc[2] = e3;
    s_buttons = buttons;
}
const unsigned char* Tmate2SimLcd() { return s_lcd; }
int Tmate2SimSends() { return s_sends; }
int Tmate2SimMain() { return s_main; }
int Tmate2SimSmeter() { return s_smeter; }
}
