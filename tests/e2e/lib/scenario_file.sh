# shellcheck shell=bash
# Reads a scenario: a pen script for the simulator whose `# e2e:` comments tell the end-to-end
# runner what the simulator does not need to know (sourced by run-scenario).
#
#   # e2e: screen WIDTHxHEIGHT       the screen size (default 1024x600)
#   # e2e: registry FILE.reg         the tablet's registry, relative to the scenario (required)
#   # e2e: driver refuses            the control library refuses calibration mode
#   # e2e: registry unchanged        the registry must end as the scenario's .reg file left it
#   # e2e: registry changed          the touch values must end unlike the scenario's .reg file's
#   # e2e: limited machine keys      the device keys grant reading and setting values, not full
#                                    control (Wine: limit-key-rights.exe on every identifier key
#                                    of the registry file; the simulator: --limited-machine-keys)
#   # e2e: screen-check              compare the screens here (every `settle` does as well)
#   # e2e: second-start              start the program again here; it must end at once
#   # e2e: codepage 949|1252         the ANSI code page of both runs (default 1252, Wine's in a
#                                    UTF-8 locale without a Korean one; 949 runs Wine in ko_KR)
#   # e2e: reset                     the program is started with /reset (the simulator: --reset)
#   # e2e: swapped buttons           the user swapped the mouse buttons (Wine: SwapMouseButtons
#                                    in the user's mouse settings; the simulator:
#                                    --swapped-buttons)
#   # e2e: next-run                  the run ends here; a second run plays the rest of the
#                                    script over the registry the first one left

# read_scenario FILE: sets screen_width, screen_height, registry_fixture, driver_refuses,
# registry_unchanged, registry_changed, limited_machine_keys, codepage, reset, swapped_buttons,
# next_run_line (0 for one run) and checkpoint_lines (the
# script lines after which the screens are compared).
read_scenario() {
  local file=$1 line number=0 directive
  screen_width=1024 screen_height=600 registry_fixture="" driver_refuses=no registry_unchanged=no
  registry_changed=no limited_machine_keys=no
  codepage=1252 reset=no swapped_buttons=no next_run_line=0
  checkpoint_lines=()
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    if [[ $line =~ ^[[:space:]]*settle([[:space:]]|#|$) ]]; then
      checkpoint_lines+=("$number")
    fi
    [[ $line =~ ^#[[:space:]]*e2e:[[:space:]]*(.*[^[:space:]])[[:space:]]*$ ]] || continue
    directive=${BASH_REMATCH[1]}
    case "$directive" in
      screen\ *)
        [[ ${directive#screen } =~ ^([0-9]+)x([0-9]+)$ ]] ||
          fail "$file:$number: the screen wants WIDTHxHEIGHT"
        screen_width=${BASH_REMATCH[1]} screen_height=${BASH_REMATCH[2]}
        ;;
      registry\ unchanged) registry_unchanged=yes ;;
      registry\ changed) registry_changed=yes ;;
      limited\ machine\ keys) limited_machine_keys=yes ;;
      registry\ *) registry_fixture=$(realpath "$(dirname "$file")/${directive#registry }") ;;
      driver\ refuses) driver_refuses=yes ;;
      screen-check) checkpoint_lines+=("$number") ;;
      second-start | travel-check) ;;
      codepage\ 949 | codepage\ 1252) codepage=${directive#codepage } ;;
      reset) reset=yes ;;
      swapped\ buttons) swapped_buttons=yes ;;
      next-run)
        ((next_run_line == 0)) || fail "$file:$number: one next-run at most"
        next_run_line=$number
        ;;
      *) fail "$file:$number: unknown directive '$directive'" ;;
    esac
  done <"$file"
  [[ -n $registry_fixture && -f $registry_fixture ]] ||
    fail "$file: no registry file (# e2e: registry FILE.reg)"
}
