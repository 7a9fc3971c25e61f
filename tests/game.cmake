# game.cmake: the game played end to end by the `wordwheel` program, offscreen: a script plays
# level 1 of the shipped pack by dragging across the wheel and checks the board is complete;
# a second run on the same data folder checks that the game resumes at level 2; a third, on
# its own fresh data, walks the screens and popups around the game (screens_tour.txt); others watch a
# rewarded ad from the game screen (ads_rewarded.txt), close an interstitial
# between levels 4 and 5 (ads_interstitial.txt), spin the fortune wheel to its lock
# (fortune_wheel.txt), and switch the language to Russian and check it is kept
# (language_switch.txt, language_restart.txt); a last pair plays levels 1 to 3 through the menus
# and the level-complete popup in English, switches to Russian, and starts the program again on
# that data to find every menu in Russian. The program exits non-zero when a script line fails
# (a check that does not hold included).
if(TARGET wordwheel)
  set(ww_game ${CMAKE_CURRENT_BINARY_DIR}/game_e2e)
  set(ww_game_scripts ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts)
  # Pictures the game draws at start-up go to the run's own cache folder.
  set(ww_game_env "XDG_CACHE_HOME=${ww_game}/cache")

  add_test(NAME game.e2e_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/data)
  set_tests_properties(game.e2e_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_e2e_fresh)

  add_test(NAME game.play_level1
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/data
                   --script ${ww_game_scripts}/play_level1.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.play_level1 PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_e2e_fresh FIXTURES_SETUP game_e2e_played)

  add_test(NAME game.resume_level2
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/data
                   --script ${ww_game_scripts}/resume_level2.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.resume_level2 PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_e2e_played)

  add_test(NAME game.tour_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/tour_data)
  set_tests_properties(game.tour_fresh_data PROPERTIES LABELS game FIXTURES_SETUP game_tour_fresh)
  add_test(NAME game.screens_tour
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/tour_data
                   --script ${ww_game_scripts}/screens_tour.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.screens_tour PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_tour_fresh)

  # Ads from the game screen: a rewarded ad watched to its end pays once.
  add_test(NAME game.ads_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/ads_data)
  set_tests_properties(game.ads_fresh_data PROPERTIES LABELS game FIXTURES_SETUP game_ads_fresh)
  add_test(NAME game.ads_rewarded
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/ads_data
                   --ads fill_rate=1 --ads load_latency=0.5
                   --script ${ww_game_scripts}/ads_rewarded.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.ads_rewarded PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_ads_fresh)

  # An interstitial between levels: a save with levels 1 to 3 complete, level 4 played from the
  # home screen, the level-complete popup's next button shows an interstitial, closed after its
  # countdown onto level 5. No interval since the service's start holds the ad back.
  add_test(NAME game.ads_interstitial_data
           COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/inter_data)
  add_test(NAME game.ads_interstitial_save
           COMMAND ${CMAKE_COMMAND} -E copy
                   ${CMAKE_CURRENT_SOURCE_DIR}/game/saves/levels1to3_complete.json
                   ${ww_game}/inter_data/save.json)
  set_tests_properties(game.ads_interstitial_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_inter_saved)
  set_tests_properties(game.ads_interstitial_save PROPERTIES LABELS game
                       FIXTURES_SETUP game_inter_saved DEPENDS game.ads_interstitial_data)
  add_test(NAME game.ads_interstitial
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/inter_data
                   --ads fill_rate=1 --ads load_latency=0.5 --ads interstitial_interval=0
                   --script ${ww_game_scripts}/ads_interstitial.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.ads_interstitial PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_inter_saved)

  # The fortune wheel: three spins paid, then the day's lock with its countdown.
  add_test(NAME game.fortune_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/fortune_data)
  set_tests_properties(game.fortune_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_fortune_fresh)
  add_test(NAME game.fortune_wheel
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/fortune_data
                   --script ${ww_game_scripts}/fortune_wheel.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.fortune_wheel PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_fortune_fresh)
endif()

# The first-play tutorial end to end: on a fresh data folder the hand's demonstration is
# pictured at three moments (checks say where the hand is), the script follows it through
# level 1, and a second run on the same folder shows no tutorial.
if(TARGET wordwheel)
  set(ww_tutorial ${CMAKE_CURRENT_BINARY_DIR}/game_tutorial)
  add_test(NAME game.tutorial_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_tutorial}/data)
  set_tests_properties(game.tutorial_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_tutorial_fresh)

  add_test(NAME game.tutorial_level1
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_tutorial}/data
                   --script ${ww_game_scripts}/tutorial_level1.txt --screenshot-dir ${ww_tutorial}/shots)
  set_tests_properties(game.tutorial_level1 PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_tutorial}/cache"
                       FIXTURES_REQUIRED game_tutorial_fresh FIXTURES_SETUP game_tutorial_played)

  add_test(NAME game.tutorial_done
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_tutorial}/data
                   --script ${ww_game_scripts}/tutorial_done.txt --screenshot-dir ${ww_tutorial}/shots)
  set_tests_properties(game.tutorial_done PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_tutorial}/cache"
                       FIXTURES_REQUIRED game_tutorial_played)

  # On a phone the events reach the event log; remote values from a local file make every
  # screen view count. Six taps and the code open the diagnostics menu (with screenshots); the
  # log then holds the menu, the game's scene, its screens and the level events in order.
  add_test(NAME game.diagnostics_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/diag_data)
  set_tests_properties(game.diagnostics_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_diag_fresh)
  add_test(NAME game.diagnostics_menu
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --device android
                   --data-dir ${ww_game}/diag_data
                   --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/game/remote_config_all_screen_views.json
                   --script ${ww_game_scripts}/diagnostics_menu.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.diagnostics_menu PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_diag_fresh FIXTURES_SETUP game_diag_played)
  # The event log checker: whole JSON lines in UTF-8 and the expected events in order.
  add_executable(event_log_check ${CMAKE_CURRENT_SOURCE_DIR}/game/EventLogCheck.cpp)
  # A text cut inside a character is refused, not read past.
  add_test(NAME game.event_log_check_refuses_broken_utf8
           COMMAND ${CMAKE_COMMAND}
                   "-DCOMMAND=$<TARGET_FILE:event_log_check>;${CMAKE_CURRENT_SOURCE_DIR}/game/event_logs/cut_utf8.ndjson;LevelStarted"
                   "-DEXPECT=line 2: not a JSON line in UTF-8"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectFailure.cmake)
  set_tests_properties(game.event_log_check_refuses_broken_utf8 PROPERTIES LABELS game)
  add_test(NAME game.diagnostics_event_log
           COMMAND event_log_check ${ww_game}/diag_data/analytics_events.ndjson
                   screen_view:HiddenMenu screen_view:Main_Grid screen_view:main LevelStarted
                   screen_view:game_1 LevelFinished)
  set_tests_properties(game.diagnostics_event_log PROPERTIES LABELS game
                       FIXTURES_REQUIRED game_diag_played)

  # One player's session on a phone (analytics_session.txt): start-up, the levels menu and back,
  # levels 1 to 3, a rewarded ad watched, the settings popup's music switch, and quit. Remote
  # values count every screen view and set ad-impression thresholds at 1 (the banner) and 2 (the
  # rewarded ad). The log then holds the session's events in order.
  add_test(NAME game.session_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/session_data)
  set_tests_properties(game.session_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_session_fresh)
  add_test(NAME game.analytics_session
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --device android
                   --data-dir ${ww_game}/session_data --ads fill_rate=1 --ads load_latency=0.5
                   --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/game/remote_config_analytics.json
                   --script ${ww_game_scripts}/analytics_session.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.analytics_session PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_session_fresh FIXTURES_SETUP game_session_played)
  add_test(NAME game.analytics_session_log
           COMMAND event_log_check ${ww_game}/session_data/analytics_events.ndjson
                   StartApplication screen_view:Main_Grid screen_view:main
                   screen_view:pack screen_view:level screen_view:pack screen_view:main
                   ad_impressions_1{currency=USD}
                   LevelStarted{level_number=1} screen_view:game_1 LevelFinished{level_number=1}
                   LevelStarted{level_number=2} screen_view:game_2 LevelFinished{level_number=2}
                   LevelStarted{level_number=3} screen_view:game_3 LevelFinished{level_number=3}
                   ad_impressions_2{currency=USD} screen_view:main CloseApplication)
  set_tests_properties(game.analytics_session_log PROPERTIES LABELS game
                       FIXTURES_REQUIRED game_session_played)
endif()

# The mixed sound of a scripted run, recorded offscreen (--audio-out) and checked against the
# shipped clips (tests/game/scripts/audio_capture.txt gives the times): music from the start,
# the play button's click, a found word's sound during the drags, the settings button's click;
# once the music switch is off, silence, except the close button's click.
if(TARGET wordwheel)
  add_executable(audio_capture_check ${CMAKE_CURRENT_SOURCE_DIR}/game/AudioCaptureCheck.cpp)
  target_link_libraries(audio_capture_check PRIVATE platform)
  set(ww_sounds ${PROJECT_SOURCE_DIR}/content/sounds/NonLanguage)
  add_test(NAME game.audio_capture_fresh_data
           COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/audio_data ${ww_game}/audio_run.wav)
  set_tests_properties(game.audio_capture_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_audio_fresh)
  add_test(NAME game.audio_capture_run
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/audio_data
                   --script ${ww_game_scripts}/audio_capture.txt
                   --audio-out ${ww_game}/audio_run.wav)
  set_tests_properties(game.audio_capture_run PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_audio_fresh FIXTURES_SETUP game_audio_recorded)
  add_test(NAME game.audio_capture_check
           COMMAND audio_capture_check ${ww_game}/audio_run.wav
                   sound 0.2 1.1
                   absent ${ww_sounds}/button-click.wav 0.2 1.1
                   present ${ww_sounds}/button-click.wav 1.1 1.35
                   absent ${ww_sounds}/word-correct.wav 0.2 2.0
                   present ${ww_sounds}/word-correct.wav 2.2 5.6
                   present ${ww_sounds}/button-click.wav 6.1 6.35
                   sound 6.5 7.1
                   silent 7.4 8.2
                   present ${ww_sounds}/button-click.wav 8.2 8.45
                   silent 8.5 9.3)
  set_tests_properties(game.audio_capture_check PROPERTIES LABELS game
                       FIXTURES_REQUIRED game_audio_recorded)
  # The rating dialog's voice line after level 4, in the language chosen in settings: with the
  # music and the sound effects switched off and Russian chosen, the recording is silent until
  # the Russian line starts (4.71 s) and holds no English line there (rateme_voice.txt).
  set(ww_voices ${PROJECT_SOURCE_DIR}/content/sounds/MultiLanguage)
  add_test(NAME game.rateme_voice_data
           COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/voice_data ${ww_game}/voice_run.wav)
  add_test(NAME game.rateme_voice_save
           COMMAND ${CMAKE_COMMAND} -E copy
                   ${CMAKE_CURRENT_SOURCE_DIR}/game/saves/levels1to3_complete.json
                   ${ww_game}/voice_data/save.json)
  set_tests_properties(game.rateme_voice_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_voice_saved)
  set_tests_properties(game.rateme_voice_save PROPERTIES LABELS game
                       FIXTURES_SETUP game_voice_saved DEPENDS game.rateme_voice_data)
  add_test(NAME game.rateme_voice_run
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/voice_data
                   --script ${ww_game_scripts}/rateme_voice.txt
                   --audio-out ${ww_game}/voice_run.wav)
  set_tests_properties(game.rateme_voice_run PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_voice_saved FIXTURES_SETUP game_voice_recorded)
  add_test(NAME game.rateme_voice_check
           COMMAND audio_capture_check ${ww_game}/voice_run.wav --onset 0.5
                   silent 0.8 4.6
                   present ${ww_voices}/Russian/rateme.wav 4.5 5.0
                   absent ${ww_voices}/English/rateme.wav 4.5 5.0
                   sound 4.8 8.8)
  set_tests_properties(game.rateme_voice_check PROPERTIES LABELS game
                       FIXTURES_REQUIRED game_voice_recorded)

  # The start-up watched from its first frame: the start-up scene, the dark loading phase and
  # the home screen after the fade, each as a screenshot.
  add_test(NAME game.startup_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/startup_data)
  set_tests_properties(game.startup_fresh_data PROPERTIES LABELS game FIXTURES_SETUP game_startup_fresh)
  add_test(NAME game.startup
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/startup_data
                   --script-at-launch --script ${ww_game_scripts}/startup.txt
                   --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.startup PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_startup_fresh)

  # A first start on a phone asks for consent: the home screen comes up behind the dialog,
  # and only the script's answer creates the ads, which put the banner up.
  add_test(NAME game.consent_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/consent_data)
  set_tests_properties(game.consent_fresh_data PROPERTIES LABELS game FIXTURES_SETUP game_consent_fresh)
  add_test(NAME game.consent_startup
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --device android
                   --data-dir ${ww_game}/consent_data --ads consent_required=true
                   --ads load_latency=0.5 --script-at-launch
                   --script ${ww_game_scripts}/consent_startup.txt --screenshot-dir ${ww_game}/shots)
  # The dialog opens before the first scene has loaded: its texts must already come from the
  # text table in the player's language, not from an early lookup.
  set_tests_properties(game.consent_startup PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_consent_fresh
                       FAIL_REGULAR_EXPRESSION "get the string \\[[^]]*\\] early")

  # The network down and the text tables and remote values set to come from a web server: the
  # game still reaches its home screen, within the loader's time limit, on the shipped table and
  # the remote values' defaults.
  set(ww_offline ${ww_game}/offline_content)
  add_test(NAME game.offline_content
           COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${ww_offline})
  add_test(NAME game.offline_settings
           COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/game/offline/ProjectSettings.json
                   ${ww_offline}/ProjectSettings.json)
  set_tests_properties(game.offline_content PROPERTIES LABELS game FIXTURES_SETUP game_offline)
  set_tests_properties(game.offline_settings PROPERTIES LABELS game FIXTURES_SETUP game_offline
                       DEPENDS game.offline_content)
  add_test(NAME game.offline_remote_table
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/offline_data
                   --content-dir ${ww_offline} --timings
                   --script ${ww_game_scripts}/offline_remote_table.txt)
  set_tests_properties(game.offline_remote_table PROPERTIES LABELS game TIMEOUT 40
                       ENVIRONMENT "${ww_game_env}" FIXTURES_REQUIRED game_offline)


  # The language: switched to Russian in settings, then kept by a second run on the same data.
  add_test(NAME game.language_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/lang_data)
  set_tests_properties(game.language_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_language_fresh)
  add_test(NAME game.language_switch
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/lang_data
                   --script ${ww_game_scripts}/language_switch.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.language_switch PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_language_fresh FIXTURES_SETUP game_language_set)
  add_test(NAME game.language_restart
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/lang_data
                   --script ${ww_game_scripts}/language_restart.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.language_restart PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_language_set)

  # The device's language is English for these runs, whatever the machine's.
  set(ww_menus_env "${ww_game_env};LANG=en_US.UTF-8;LANGUAGE=;LC_ALL=;LC_MESSAGES=")
  add_test(NAME game.menus_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/menus_data)
  set_tests_properties(game.menus_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_menus_fresh)
  add_test(NAME game.menus_levels1to3
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/menus_data
                   --script ${ww_game_scripts}/menus_levels1to3.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.menus_levels1to3 PROPERTIES LABELS game ENVIRONMENT "${ww_menus_env}"
                       FIXTURES_REQUIRED game_menus_fresh FIXTURES_SETUP game_menus_played)
  add_test(NAME game.menus_russian
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/menus_data
                   --script ${ww_game_scripts}/menus_russian.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.menus_russian PROPERTIES LABELS game ENVIRONMENT "${ww_menus_env}"
                       FIXTURES_REQUIRED game_menus_played)
endif()

# Screen shapes end to end: the home, pack and game screens and the settings popup at phone,
# tablet and window sizes, reached by resizing the offscreen picture while the game runs
# (screen_shapes.txt), and a phone with a notch and a home bar given by --safe-area
# (screen_notch.txt). Each shape is checked for elements cut off or overlapping and for the
# background reaching the picture's corners, and pictured.
if(TARGET wordwheel)
  set(ww_shapes ${CMAKE_CURRENT_BINARY_DIR}/game_shapes)
  add_test(NAME game.shapes_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_shapes}/data
                                                ${ww_shapes}/notch_data)
  set_tests_properties(game.shapes_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_shapes_fresh)
  add_test(NAME game.screen_shapes
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_shapes}/data
                   --script ${ww_game_scripts}/screen_shapes.txt --screenshot-dir ${ww_shapes}/shots)
  add_test(NAME game.screen_notch
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --size 1170x2532
                   --safe-area 141,102,0,0 --data-dir ${ww_shapes}/notch_data
                   --script ${ww_game_scripts}/screen_notch.txt --screenshot-dir ${ww_shapes}/shots)
  set_tests_properties(game.screen_shapes game.screen_notch PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_shapes}/cache"
                       FIXTURES_REQUIRED game_shapes_fresh)
endif()
