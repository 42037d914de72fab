# Sourced by the tests that run on a virtual X display of their own. start_x_display SIZE [openbox]
# starts an Xvfb server of that size on a display number the server picks (and openbox on it when
# asked, waiting until it manages the screen), exports DISPLAY, and keeps the processes in
# x_server and x_manager; stop_x_display ends them again.
x_server= x_manager=

start_x_display() {
    local size=$1 manager=${2:-} numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberFile" 2>/dev/null &
    x_server=$!
    for _ in $(seq 200); do
        [[ -s $numberFile ]] && break
        kill -0 "$x_server" 2>/dev/null || break
        sleep 0.05
    done
    if [[ ! -s $numberFile ]]; then
        echo "Xvfb did not start" >&2
        rm -f "$numberFile"
        return 1
    fi
    export DISPLAY=:$(head -n1 "$numberFile")
    rm -f "$numberFile"
    if [[ $manager == openbox ]]; then
        openbox --sm-disable >/dev/null 2>&1 &
        x_manager=$!
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.05
        done
    fi
}

stop_x_display() {
    [[ -n $x_manager ]] && kill "$x_manager" 2>/dev/null && wait "$x_manager" 2>/dev/null
    [[ -n $x_server ]] && kill "$x_server" 2>/dev/null && wait "$x_server" 2>/dev/null
    x_server= x_manager=
    return 0
}
