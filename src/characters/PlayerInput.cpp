/*
 * Turns key, wheel and pointer events into state that later frames read. Movement keys hold a flag
 * from press to release, the digits choose the block for creative mode, and 'h' leaves a single
 * request that the frame step clears. Nothing moves here: the handlers only record, print toggles
 * and, apart from key release and pointer motion, ask for another frame.
 */
#include <iostream>

#include "characters/ConsoleText.h"
#include "characters/InputCodes.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"

namespace {

// std::boolalpha stays set on std::cout, so bools printed there later also appear as words.
void printToggle(const char* label, bool value) {
    std::cout << std::boolalpha << label << value << std::endl;
    printSeparator(std::cout);
}

// Caps Lock or a held Shift must not switch the controls off.
unsigned char lowerCase(unsigned char key) {
    return key >= 'A' && key <= 'Z' ? static_cast<unsigned char>(key - 'A' + 'a') : key;
}

} // namespace

void Player::keyboard(unsigned char key, int, int) {
    switch (lowerCase(key)) {
    case ' ':
        jumpPressed = true;
        break;
    case '1':
        // Air as the chosen block makes the creative block action remove blocks instead of placing
        // them.
        selectedCBlock = BLOCK_AIR;
        break;
    case '2':
        selectedCBlock = BLOCK_VALVE;
        break;
    case '3':
        selectedCBlock = BLOCK_BARRELS;
        break;
    case '4':
        selectedCBlock = BLOCK_METAL;
        break;
    case '5':
        selectedCBlock = BLOCK_STONE;
        break;
    case '6':
        selectedCBlock = BLOCK_LEAVES;
        break;
    case '7':
        selectedCBlock = BLOCK_WOOD1;
        break;
    case 'w':
        moveForward = true;
        break;
    case 's':
        moveBackward = true;
        break;
    case 'a':
        moveLeft = true;
        break;
    case 'd':
        moveRight = true;
        break;
    case 'h':
        // Has no counterpart in keyboardUp, because playerPerFrame clears it when it acts. A tap
        // released before the next frame is therefore not lost.
        breakPressed = true;
        break;
    case 'x':
        descendPressed = true;
        break;
    case 'z':
        std::cout << "Position: " << position.x << " " << position.y << " " << position.z
                  << std::endl;
        printSeparator(std::cout);
        break;
    case 'c':
        // Besides flight, this decides which rules raycastBreakBlock follows: free placing and
        // removing, or a hand that holds one block.
        canFly = !canFly;
        printToggle("Creative mode: ", canFly);
        break;
    case 'o':
        canCollide = !canCollide;
        printToggle("canCollide toggled: ", canCollide);
        break;
    case 'q':
        wireframe = !wireframe;
        printToggle("wireframe toggled: ", wireframe);
        break;
    default:
        break;
    }
    requestRedisplay();
}

void Player::keyboardUp(unsigned char key, int, int) {
    // Folded to lower case just as on press. If 'w' goes down and Shift is pressed before it comes
    // up, the release arrives as 'W' and must still clear moveForward, or the player would keep
    // walking.
    switch (lowerCase(key)) {
    case ' ':
        jumpPressed = false;
        break;
    case 'w':
        moveForward = false;
        break;
    case 's':
        moveBackward = false;
        break;
    case 'a':
        moveLeft = false;
        break;
    case 'd':
        moveRight = false;
        break;
    case 'x':
        descendPressed = false;
        break;
    default:
        break;
    }
}

void Player::specialKeys(int key, int, int) {
    if (key == SPECIAL_KEY_UP || key == SPECIAL_KEY_DOWN) {
        const double step = key == SPECIAL_KEY_UP ? FINE_CURVATURE_STEP : -FINE_CURVATURE_STEP;
        k = static_cast<float>(static_cast<double>(k) + step);
        std::cout << "k changed: " << k << std::endl;
        printSeparator(std::cout);
    }
    requestRedisplay();
}

void Player::mouseClick(int button, int state, int, int) {
    // freeglut reports a press and a release for each wheel step; counting only the press changes
    // the speed once per step.
    if (state == MOUSE_STATE_DOWN) {
        if (button == MOUSE_WHEEL_UP) {
            moveSpeed += moveIncrease;
        } else if (button == MOUSE_WHEEL_DOWN) {
            moveSpeed -= moveIncrease;
            // The clamp makes steps irreversible near the minimum: from 6 one step down gives 4,
            // raised to 5, and one step up then gives 7.
            if (moveSpeed < MIN_MOVE_SPEED) {
                moveSpeed = MIN_MOVE_SPEED;
            }
        }
    }
    requestRedisplay();
}

void Player::mouseMotion(int x, int y) {
    // Looking around is left entirely to the base camera.
    CameraController::mouseMotion(x, y);
}
