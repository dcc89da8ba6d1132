% SPDX-License-Identifier: GPL-3.0-or-later
/*  The engine link from Prolog: an engine program serves conversations on
    its service and answers the workbench by opening a conversation of its
    own.

    An engine author writes what to do with a command executed on a topic
    and what to answer for an item requested on a topic, and hands both to
    link_serve/2:

        :- use_module(link).
        :- initialization(main, main).

        main :- link_serve(myengine, [ request(answer) ]).

        answer(_Topic, Item, Value) :- string_length(Item, Value).

    Everything else is here: the service folder and its checks, the socket
    of the service, the frames and their cap, the order of the answers, and
    the end of the program after a stretch without conversations.
*/

:- module(engine_link,
          [ link_serve/2,            % +Service, +Options
            link_execute/3,          % +Service, +Topic, +Command
            link_service_folder/1,   % -Folder
            link_socket_path/3,      % +Folder, +Service, -Path
            link_read_frame/2,       % +In, -Frame
            link_write_frame/3       % +Out, +Verb, +Payload
          ]).

:- use_module(library(socket)).
:- use_module(library(process)).
:- use_module(library(readutil)).
:- use_module(library(filesex)).
:- use_module(library(uid)).
:- use_module(library(utf8)).
:- use_module(library(option)).
:- use_module(library(lists)).

:- meta_predicate link_serve(+, :).

% No frame may make a receiver hold more payload than this.
max_payload(1048576).

% The longest verb, a space and the seven digits of the cap: a line that
% grows past this without its line feed cannot be a header.
max_header(15).

verb('CONNECT').
verb('EXECUTE').
verb('ADVISE').
verb('REQUEST').
verb('ACK').
verb('NACK').
verb('DATA').

% How long the service being answered has to acknowledge each frame.
ack_timeout(5).

% How long a program waits between looks at whether it is idle.
idle_poll(0.1).

		 /*******************************
		 *        SERVICE FOLDER        *
		 *******************************/

%!  link_service_folder(-Folder) is det.
%
%   The folder of the user's services: $XDG_RUNTIME_DIR/dde when that is
%   set, else <temp>/dde-<uid>.

link_service_folder(Folder) :-
    (   getenv('XDG_RUNTIME_DIR', Runtime), Runtime \== ''
    ->  atom_concat(Runtime, '/dde', Folder)
    ;   temp_folder(Temp),
        getuid(Uid),
        format(atom(Folder), '~w/dde-~d', [Temp, Uid])
    ).

temp_folder(Temp) :-
    (   getenv('TMPDIR', Temp), Temp \== ''
    ->  true
    ;   Temp = '/tmp'
    ).

%!  link_socket_path(+Folder, +Service, -Path) is det.
%
%   Service names are matched without regard to case: the socket is named
%   after the service in lower case.

link_socket_path(Folder, Service, Path) :-
    downcase_atom(Service, Name),
    format(atom(Path), '~w/~w.dde', [Folder, Name]).

%   prepare_service_folder(+Folder, -Problem) is det.
%
%   Creates the folder, only the user's own, when it is missing; Problem is
%   none, or why no service may live there: a link or other file in its
%   place, another owner, or access for group or others.

prepare_service_folder(Folder, Problem) :-
    catch(make_own_folder(Folder), E, true),
    (   nonvar(E)
    ->  error_text(E, Why),
        format(atom(Problem), 'cannot create the service folder ~w: ~w', [Folder, Why])
    ;   folder_status(Folder, Status),
        folder_problem(Status, Folder, Problem)
    ).

make_own_folder(Folder) :-
    (   ( exists_directory(Folder) ; read_link(Folder, _, _) )
    ->  true
    ;   make_directory(Folder),
        % make_directory/1 leaves the mode to the umask: close it at once.
        chmod(Folder, 0o700)
    ).

%   folder_status(+Folder, -Status) is det.
%
%   status(Uid, Mode) of the folder itself, a link not followed, or
%   missing(Why). Prolog has no lstat of its own: the system's stat
%   program reads it (by an argument list, without a shell), and without -L
%   it does not follow a link.

folder_status(Folder, Status) :-
    catch(( process_create(path(stat), ['-c', '%u %f', '--', Folder],
                           [ stdout(pipe(Out)), stderr(null), process(Pid) ]),
            read_line_to_string(Out, Line),
            close(Out),
            process_wait(Pid, Exit)
          ), E, true),
    (   nonvar(E)
    ->  error_text(E, Why), Status = missing(Why)
    ;   Exit == exit(0),
        split_string(Line, " ", "", [UidText, ModeText]),
        number_string(Uid, UidText),
        atom_concat('0x', ModeText, HexMode),
        atom_number(HexMode, Mode)
    ->  Status = status(Uid, Mode)
    ;   Status = missing("cannot read it")
    ).

folder_problem(missing(Why), Folder, Problem) :-
    format(atom(Problem), 'cannot read the service folder ~w: ~w', [Folder, Why]).
folder_problem(status(Uid, Mode), Folder, Problem) :-
    getuid(Own),
    (   Mode /\ 0o170000 =\= 0o040000
    ->  format(atom(Problem), 'the service folder ~w is not a folder', [Folder])
    ;   Uid =\= Own
    ->  format(atom(Problem), 'the service folder ~w belongs to another user', [Folder])
    ;   Mode /\ 0o077 =\= 0
    ->  format(atom(Problem), 'the service folder ~w is open to other users (its mode must be 0700)',
               [Folder])
    ;   Problem = none
    ).

%   error_text(+Error, -Text) is det.
%
%   An error as the one line the system would print for it.

error_text(E, Text) :-
    (   catch(( '$messages':translate_message(E, Lines, []),
                with_output_to(string(Printed), print_message_lines(current_output, '', Lines)) ),
              _, fail)
    ->  split_string(Printed, "", "\n ", [Text])
    ;   format(string(Text), "~q", [E])
    ).

		 /*******************************
		 *            FRAMES            *
		 *******************************/

%!  link_read_frame(+In, -Frame) is det.
%
%   The next frame of a binary stream: frame(Verb, Payload) with the payload
%   as a string, end when the peer closed between frames (or the stream
%   failed), or broken(Why) for a frame of another form; a broken stream
%   must be closed.

link_read_frame(In, Frame) :-
    catch(read_frame(In, Frame0), E, stream_failed(E, Frame0)),
    Frame = Frame0.

% A peer that went away, even with a reset, ends the conversation as a
% close does; halting the program is passed on.
stream_failed(E, _) :-
    ( E == '$aborted' ; E = unwind(_) ),
    !,
    throw(E).
stream_failed(_, end).

read_frame(In, Frame) :-
    max_header(Max),
    read_header(In, Max, [], Header),
    (   Header == end
    ->  Frame = end
    ;   Header = broken(_)
    ->  Frame = Header
    ;   parse_header(Header, Parsed),
        (   Parsed = header(Verb, Length)
        ->  read_payload(In, Verb, Length, Frame)
        ;   Frame = Parsed
        )
    ).

read_header(In, Left, Sofar, Header) :-
    get_byte(In, Byte),
    (   Byte == -1
    ->  (   Sofar == [] -> Header = end ; Header = broken("closed within a header") )
    ;   Byte == 0'\n
    ->  reverse(Sofar, Header)
    ;   Left =:= 0
    ->  Header = broken("header too long")
    ;   Left1 is Left - 1,
        read_header(In, Left1, [Byte|Sofar], Header)
    ).

parse_header(Codes, Parsed) :-
    (   append(VerbCodes, [0'\s|Digits], Codes)
    ->  atom_codes(Verb, VerbCodes),
        (   \+ verb(Verb)
        ->  Parsed = broken("unknown verb")
        ;   Digits == []
        ->  Parsed = broken("length is not a decimal number")
        ;   \+ forall(member(D, Digits), code_type(D, digit(_)))
        ->  Parsed = broken("length is not a decimal number")
        ;   number_codes(Length, Digits),
            max_payload(Cap),
            Length > Cap
        ->  Parsed = broken("length above the cap")
        ;   number_codes(Length, Digits),
            Parsed = header(Verb, Length)
        )
    ;   Parsed = broken("header without length")
    ).

read_payload(In, Verb, Length, Frame) :-
    read_string(In, Length, Bytes),
    (   string_length(Bytes, Length)
    ->  string_codes(Bytes, ByteCodes),
        payload_text(ByteCodes, Text),
        Frame = frame(Verb, Text)
    ;   Frame = broken("closed within a payload")
    ).

% Payloads are UTF-8; bytes that are not are kept one character each, so
% that the engine sees them and refuses the text itself.
payload_text(Bytes, Text) :-
    (   phrase(utf8_codes(Codes), Bytes)
    ->  string_codes(Text, Codes)
    ;   string_codes(Text, Bytes)
    ).

%!  link_write_frame(+Out, +Verb, +Payload) is det.
%
%   Writes one frame and flushes it; the payload is any text or number.

link_write_frame(Out, Verb, Payload) :-
    (   number(Payload) -> number_string(Payload, Text) ; text_to_string(Payload, Text) ),
    string_codes(Text, Codes),
    phrase(utf8_codes(Codes), Bytes),
    length(Bytes, Length),
    max_payload(Cap),
    (   Length =< Cap
    ->  true
    ;   domain_error(frame_payload_of_at_most_1048576_bytes, Length)
    ),
    format(Out, '~w ~d\n', [Verb, Length]),
    maplist(put_byte(Out), Bytes),
    flush_output(Out).

		 /*******************************
		 *           SERVING            *
		 *******************************/

%!  link_serve(+Service, :Options) is det.
%
%   Registers Service and serves its conversations until none has been
%   open and no command has been waiting for IdleMs; then removes the
%   socket and ends the program (status 0). Ends the program with status 1,
%   the reason on standard error, when the service cannot be registered.
%   Options, each optional:
%
%     - topic(:Accept): call(Accept, Topic) decides whether a conversation
%       on Topic is accepted; every topic is by default.
%     - execute(:Handle): a command executed on a conversation is
%       acknowledged, then call(Handle, Topic, Command) runs; commands run
%       one at a time, in the order they came over all conversations, so
%       answers leave in that order. Without it commands are refused.
%     - request(:Answer): call(Answer, Topic, Item, Value) gives the text
%       of a requested item; failure or an error refuses it.
%     - advise(:Accept): call(Accept, Topic, Item) accepts a hot link;
%       without it hot links are refused.
%     - idle_ms(IdleMs): default 60000.

link_serve(Service, Module:Options) :-
    catch(register_service(Service, Socket, Path), link_refused(Why), refuse_and_halt(Why)),
    assertz(own_socket(Path)),
    at_halt(remove_own_socket),
    on_signal(term, _, engine_link:halt_on_signal),
    on_signal(int, _, engine_link:halt_on_signal),
    on_signal(hup, _, engine_link:halt_on_signal),
    option(idle_ms(IdleMs), Options, 60000),
    handlers(Module, Options, Handlers),
    message_queue_create(Commands),
    thread_create(run_commands(Commands, Handlers), _, [detached(true)]),
    thread_create(accept_conversations(Socket, Commands, Handlers), _, [detached(true)]),
    touch_activity,
    wait_until_idle(IdleMs),
    halt(0).

refuse_and_halt(Why) :-
    program_name(Program),
    format(user_error, '~w: ~w~n', [Program, Why]),
    halt(1).

program_name(Program) :-
    (   current_prolog_flag(os_argv, [_|Args]), member(Arg, Args), file_name_extension(_, pl, Arg)
    ->  file_base_name(Arg, Base), file_name_extension(Program, _, Base)
    ;   Program = engine
    ).

handlers(Module, Options, handlers(Topic, Execute, Request, Advise)) :-
    handler(topic, Module, Options, Topic),
    handler(execute, Module, Options, Execute),
    handler(request, Module, Options, Request),
    handler(advise, Module, Options, Advise).

handler(Name, Module, Options, Handler) :-
    Option =.. [Name, Goal],
    (   memberchk(Option, Options)
    ->  strip_module(Module:Goal, M, G), Handler = M:G
    ;   Handler = none
    ).

:- dynamic own_socket/1.

remove_own_socket :-
    forall(retract(own_socket(Path)), catch(delete_file(Path), _, true)).

halt_on_signal(_Signal) :-
    halt(0).

%   register_service(+Service, -Socket, -Path) is det.
%
%   Listens on the service's socket in a safe folder; never takes a name
%   that a live server answers on, and replaces a socket left behind.

register_service(Service, Socket, Path) :-
    (   service_name(Service)
    ->  true
    ;   format(atom(Why), '\'~w\' is not a service name', [Service]),
        throw(link_refused(Why))
    ),
    link_service_folder(Folder),
    prepare_service_folder(Folder, Problem),
    (   Problem == none -> true ; throw(link_refused(Problem)) ),
    link_socket_path(Folder, Service, Path),
    (   live_socket(Path)
    ->  format(atom(Why), 'the service ~w is already registered by another program', [Service]),
        throw(link_refused(Why))
    ;   true
    ),
    % Nothing answers there: whatever file is left is stale.
    catch(delete_file(Path), _, true),
    catch(( unix_domain_socket(Socket),
            tcp_bind(Socket, Path),
            chmod(Path, 0o600),
            tcp_listen(Socket, 16)
          ), E, ( error_text(E, Reason),
                  format(atom(Why), 'cannot register the service ~w: ~w', [Service, Reason]),
                  throw(link_refused(Why)) )).

service_name(Service) :-
    atom(Service),
    Service \== '', Service \== '.', Service \== '..',
    \+ sub_atom(Service, _, _, _, '/').

live_socket(Path) :-
    catch(( unix_domain_socket(Probe),
            setup_call_cleanup(true, tcp_connect(Probe, Path), tcp_close_socket(Probe))
          ), _, fail).

% What keeps the program alive: open conversations, commands not yet done,
% and the time of the last change to either.
:- dynamic activity/3.          % Conversations, Commands, LastChange

touch_activity :-
    change_activity(0, 0).

change_activity(DConversations, DCommands) :-
    with_mutex(engine_link_activity,
               ( (   retract(activity(C0, J0, _)) -> true ; C0 = 0, J0 = 0 ),
                 C is C0 + DConversations,
                 J is J0 + DCommands,
                 get_time(Now),
                 assertz(activity(C, J, Now)) )).

wait_until_idle(IdleMs) :-
    idle_poll(Poll),
    repeat,
    sleep(Poll),
    with_mutex(engine_link_activity, activity(Conversations, Commands, Last)),
    Conversations =:= 0,
    Commands =:= 0,
    get_time(Now),
    (Now - Last) * 1000 >= IdleMs,
    !.

accept_conversations(Socket, Commands, Handlers) :-
    repeat,
    catch(accept_one(Socket, Commands, Handlers), E, report_unless_halting(E)),
    fail.

% How long a client may send nothing while its conversation is read.
idle_timeout_s(3).

accept_one(Socket, Commands, Handlers) :-
    tcp_accept(Socket, Client, _Peer),
    tcp_open_socket(Client, Pair),
    stream_pair(Pair, In, Out),
    set_stream(In, type(binary)),
    set_stream(Out, type(binary)),
    % A client that sends nothing for a while, between frames or inside
    % one, holds the engine for nothing: its conversation is closed.
    idle_timeout_s(IdleTimeout),
    set_stream(In, timeout(IdleTimeout)),
    change_activity(1, 0),
    thread_create(conversation(Pair, In, Out, Commands, Handlers), _, [detached(true)]).

conversation(Pair, In, Out, Commands, Handlers) :-
    setup_call_cleanup(
        true,
        catch(open_conversation(In, Out, Commands, Handlers), E, peer_gone(E)),
        ( catch(close(Pair, [force(true)]), _, true),
          change_activity(-1, 0) )).

% CONNECT comes first; anything else ends the conversation.
open_conversation(In, Out, Commands, Handlers) :-
    link_read_frame(In, Frame),
    (   Frame = frame('CONNECT', Topic)
    ->  Handlers = handlers(Accept, _, _, _),
        (   accepts(Accept, Topic)
        ->  link_write_frame(Out, 'ACK', ""),
            serve_frames(In, Out, Topic, Commands, Handlers)
        ;   link_write_frame(Out, 'NACK', "")
        )
    ;   true
    ).

accepts(none, _) :- !.
accepts(Accept, Topic) :-
    catch(call(Accept, Topic), E, (report_handler_error(E), fail)).

% Frames of one conversation are answered in order, each before the next
% is read; whole frames that came before the client closed are handled.
serve_frames(In, Out, Topic, Commands, Handlers) :-
    link_read_frame(In, Frame),
    (   Frame = frame(Verb, Payload),
        serve_frame(Verb, Payload, Out, Topic, Commands, Handlers)
    ->  serve_frames(In, Out, Topic, Commands, Handlers)
    ;   Frame = broken(Why)
    ->  print_message(warning, format("engine link: dropping a client: ~w", [Why]))
    ;   true
    ).

serve_frame('EXECUTE', Command, Out, Topic, Commands, handlers(_, Execute, _, _)) :-
    (   Execute == none
    ->  link_write_frame(Out, 'NACK', "")
    ;   % Queued before the ACK: a client that closes at once still has
        % its command run.
        change_activity(0, 1),
        thread_send_message(Commands, command(Topic, Command)),
        link_write_frame(Out, 'ACK', "")
    ).
serve_frame('ADVISE', Item, Out, Topic, _, handlers(_, _, _, Advise)) :-
    (   Advise \== none,
        catch(call(Advise, Topic, Item), E, (report_handler_error(E), fail))
    ->  link_write_frame(Out, 'ACK', "")
    ;   link_write_frame(Out, 'NACK', "")
    ).
serve_frame('REQUEST', Item, Out, Topic, _, handlers(_, _, Request, _)) :-
    (   Request \== none,
        catch(call(Request, Topic, Item, Value), E, (report_handler_error(E), fail))
    ->  link_write_frame(Out, 'DATA', Value)
    ;   link_write_frame(Out, 'NACK', "")
    ).

report_handler_error(E) :-
    report_unless_halting(E).

% A client may close right after its last frame: an answer that can no
% longer be written ends the conversation without a word.
peer_gone(error(io_error(write, _), _)) :- !.
peer_gone(error(timeout_error(read, _), _)) :-
    !,
    print_message(warning, format("engine link: dropping a client: it sent nothing for too long", [])).
peer_gone(error(socket_error(_, _), _)) :- !.
peer_gone(E) :-
    report_unless_halting(E).

% Halting the program unwinds every thread with '$aborted': nothing to say.
report_unless_halting('$aborted') :-
    !,
    throw('$aborted').
report_unless_halting(unwind(Reason)) :-
    !,
    throw(unwind(Reason)).
report_unless_halting(E) :-
    print_message(error, E).

run_commands(Commands, Handlers) :-
    Handlers = handlers(_, Execute, _, _),
    repeat,
    thread_get_message(Commands, command(Topic, Command)),
    catch(call(Execute, Topic, Command), E, report_handler_error(E)),
    change_activity(0, -1),
    fail.

		 /*******************************
		 *           ANSWERING          *
		 *******************************/

%!  link_execute(+Service, +Topic, +Command) is semidet.
%
%   Opens a conversation with Service on Topic, executes Command there and
%   waits for its acknowledgement; fails when the service is not there,
%   refuses, or does not answer within the time-out.

link_execute(Service, Topic, Command) :-
    link_service_folder(Folder),
    link_socket_path(Folder, Service, Path),
    ack_timeout(Timeout),
    catch(( unix_domain_socket(Socket),
            tcp_connect(Socket, Path),
            tcp_open_socket(Socket, Pair)
          ), _, fail),
    stream_pair(Pair, In, Out),
    set_stream(In, type(binary)),
    set_stream(Out, type(binary)),
    set_stream(In, timeout(Timeout)),
    setup_call_cleanup(
        true,
        catch(( acknowledged(In, Out, 'CONNECT', Topic),
                acknowledged(In, Out, 'EXECUTE', Command)
              ), _, fail),
        catch(close(Pair, [force(true)]), _, true)).

acknowledged(In, Out, Verb, Payload) :-
    link_write_frame(Out, Verb, Payload),
    link_read_frame(In, frame('ACK', _)).
