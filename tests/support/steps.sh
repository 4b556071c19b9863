# Sourced by the long scripts to tell the user where they are:
#
#     . tests/support/steps.sh
#     zlx_steps_begin <prefix> <script file>
#     step "what the step does"
#
# Each step prints "<prefix>: [<n>/<all>, <m:ss>] <text>": its number of
# all steps and the time since the script began. The steps are the lines of
# the script file that begin with 'step "', counted once at the start.
zlx_steps_begin() {
    zlx_step_prefix=$1
    zlx_step_all=$(grep -c '^step "' "$2")
    zlx_step_no=0
    zlx_step_start=$(date +%s)
}

step() {
    zlx_step_no=$((zlx_step_no + 1))
    zlx_step_time=$(($(date +%s) - zlx_step_start))
    printf '%s: [%d/%d, %d:%02d] %s\n' "$zlx_step_prefix" "$zlx_step_no" "$zlx_step_all" \
        $((zlx_step_time / 60)) $((zlx_step_time % 60)) "$*"
}
