#pragma once
// What others use of the menus: every behaviour the menu screens are authored
// from, and the play scene's weapon choice. Internal: carousel.h, menu_parts.h.
#include "menus/change_gun_texture.h"
#include "menus/change_name_handler.h"
#include "menus/exit_panel.h"
#include "menus/info_pannel_handler.h"
#include "menus/level_selection_handler.h"
#include "menus/loading_script_handler.h"
#include "menus/main_menu_handler.h"
#include "menus/rifle_card.h"
#include "menus/setting_pannel_handler.h"
#include "menus/share.h"
#include "menus/shop_handler.h"
#include "menus/total_coins.h"
#include "menus/update_coins.h"
#include "menus/weapon_enabler.h"
#include "menus/weapon_selection.h"
#include "menus/weapon_selection_handler.h"
