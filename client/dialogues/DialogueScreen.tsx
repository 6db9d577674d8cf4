import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { apiClient } from '@/api/core';
import { useDialogue, useMarkDialogueHeardMutation, type DialogueSpan } from '@/api/dialogues';
import { Icon, Screen, Spinner, typography, useEscapeKey, useFocusTrap, useTheme, useThemeLayout } from '@/design';
import { LoadFailedState, NotFoundState, RefreshFailedNotice, RoundIconButton, UnsupportedState, useLoadState } from '@/components';
import { routeSegment } from '@/services/links';
import { DialogueDefinitionPanel } from './DialogueDefinitionPanel';
import { DialoguePlayerBar } from './DialoguePlayerBar';
import { DialogueScriptPanel } from './DialogueScriptPanel';
import { DialogueTranscript } from './DialogueTranscript';
import { useDialoguePlayer } from './useDialoguePlayer';

type Panel = { kind: 'script' } | { kind: 'definition'; span: DialogueSpan } | null;

const MAX_WIDTH = 1480;
const DIALOGUES_DECK = '/vocabularys?deck=dialogues';

function Centred({ children }: { children: ReactNode }) {
  return (
    <div style={{ flex: 1, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 12, textAlign: 'center', padding: 24 }}>
      {children}
    </div>
  );
}

/** One written dialogue, played aloud turn by turn (the route "dialogue/[id]"). */
export function DialogueScreen({ id }: { id: string | undefined }) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const navigate = useNavigate();
  const query = useDialogue(apiClient, id);
  const heard = useMarkDialogueHeardMutation(apiClient);
  const state = useLoadState(query);
  const dialogue = state.kind === 'data' ? state.data : undefined;
  const turns = useMemo(() => dialogue?.turns ?? [], [dialogue?.turns]);
  const { mutate: markHeard } = heard;
  const onFinished = useCallback(() => {
    if (id) markHeard(id);
  }, [id, markHeard]);
  const player = useDialoguePlayer(turns, dialogue?.targetLanguage || 'en', onFinished);
  const [panel, setPanel] = useState<Panel>(null);
  const panelRef = useRef<HTMLDivElement>(null);
  // What opened the panel: the keyboard goes into the panel, and back here when it closes.
  const opener = useRef<HTMLElement | null>(null);
  const playButton = useRef<HTMLButtonElement>(null);

  const openPanel = (next: Panel) => {
    player.pause();
    if (document.activeElement instanceof HTMLElement && document.activeElement !== document.body) opener.current = document.activeElement;
    setPanel(next);
  };
  const closePanel = () => {
    setPanel(null);
    const back = opener.current;
    opener.current = null;
    if (back?.isConnected) back.focus({ preventScroll: true });
  };
  // On the phone the panel covers the window: a modal layer that holds the keyboard until it closes
  // (taken first, so that it gives the keyboard back to the opener).
  const coversWindow = panel !== null && !isTablet;
  useFocusTrap(coversWindow, panelRef, panelRef);
  useEscapeKey(coversWindow, closePanel);
  useEffect(() => {
    if (panel) panelRef.current?.focus({ preventScroll: true });
  }, [panel]);
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const muted = { color: theme.colors.inkMuted, fontFamily: theme.fonts.base };

  if (state.kind === 'loading' && id) {
    return (
      <Screen>
        <Centred>
          <Spinner color={theme.colors.inkFaint} />
        </Centred>
      </Screen>
    );
  }
  if (state.kind === 'failed') {
    return (
      <Screen withHorizontalPadding>
        <LoadFailedState loads={[query]} backTo={DIALOGUES_DECK} />
      </Screen>
    );
  }
  if (!dialogue) {
    return (
      <Screen withHorizontalPadding>
        <NotFoundState message={t('player.notFound')} backTo={DIALOGUES_DECK} />
      </Screen>
    );
  }
  if (dialogue.status === null) {
    return (
      <Screen withHorizontalPadding>
        <UnsupportedState message={t('player.unknownStatus')} backTo={DIALOGUES_DECK} />
      </Screen>
    );
  }

  let main: ReactNode;
  if (dialogue.status === 'pending') {
    main = (
      <Centred>
        <Spinner color={theme.colors.warning} size={28} />
        <p style={{ ...muted, margin: 0, color: theme.colors.ink, fontWeight: 900 }}>{t('player.preparing')}</p>
        <p style={{ ...muted, margin: '12px 0 0' }}>{t('player.preparingHint')}</p>
      </Centred>
    );
  } else if (dialogue.status === 'failed') {
    main = (
      <Centred>
        <p style={{ ...muted, margin: 0 }}>{t('player.failed')}</p>
      </Centred>
    );
  } else {
    main = (
      <>
        <DialogueTranscript
          turns={turns}
          index={player.index}
          onPressSpan={(span) => openPanel({ kind: 'definition', span })}
          onWordFocusLost={() => playButton.current?.focus({ preventScroll: true })}
        />
        <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
          <Icon name="play" size={10} solid color={theme.colors.warning} />
          <span style={{ flex: 1, height: 0.5, background: theme.colors.inkFaint }} />
          <RoundIconButton icon="file-export" label={t('player.script')} onPress={() => openPanel({ kind: 'script' })} />
        </div>
        {!player.isSupported && !player.isCheckingVoices ? (
          <p data-testid="speech-unsupported" style={{ ...muted, margin: 0, fontSize: typography.size.label }}>
            {t('player.unsupported')}
          </p>
        ) : null}
        <DialoguePlayerBar
          index={player.index}
          total={turns.length}
          isPlaying={player.isPlaying}
          speed={player.speed}
          elapsedSeconds={player.elapsedSeconds}
          totalSeconds={player.totalSeconds}
          isSupported={player.isSupported}
          onToggle={player.toggle}
          onPrevious={() => player.seek(player.index - 1)}
          onNext={() => player.seek(player.index + 1)}
          onCycleSpeed={player.cycleSpeed}
          playButtonRef={playButton}
        />
      </>
    );
  }

  const currentTurn = turns[player.index] ?? turns[0];
  let panelBody: ReactNode = null;
  let layerName = t('script.title');
  if (panel?.kind === 'definition' && currentTurn) layerName = currentTurn.text.slice(panel.span.start, panel.span.end);
  if (panel?.kind === 'script') panelBody = <DialogueScriptPanel dialogue={dialogue} onClose={closePanel} />;
  else if (panel?.kind === 'definition' && currentTurn) {
    panelBody = (
      <DialogueDefinitionPanel
        span={panel.span}
        turn={currentTurn}
        language={dialogue.targetLanguage || 'en'}
        onClose={closePanel}
        onOpenInBank={(span) => void navigate(`${span.kind === 'phrase' ? '/phrase' : '/vocabulary'}/${routeSegment(span.refId)}`)}
      />
    );
  }

  return (
    <Screen edges={['top', 'left', 'right']}>
      <div
        data-testid="dialogue-screen"
        inert={panelBody && !isTablet ? true : undefined}
        style={{
          flex: 1,
          minHeight: 0,
          width: '100%',
          maxWidth: MAX_WIDTH,
          margin: '0 auto',
          boxSizing: 'border-box',
          display: 'flex',
          gap: 28,
          padding: isTablet ? '24px 32px' : '12px 16px',
          paddingBottom: 'calc(env(safe-area-inset-bottom, 0px) + 12px)',
        }}
      >
        <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 16 }}>
          <header style={{ display: 'flex', alignItems: 'center', gap: 12, paddingBottom: 12, borderBottom: `0.5px solid ${theme.colors.borderFaint}` }}>
            <RoundIconButton icon="chevron-left" label={t('back', { ns: 'common' })} onPress={() => void navigate(-1)} size={44} look="outlined" />
            <div style={{ flex: 1, minWidth: 0 }}>
              <h1 style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: typography.size.title, color: theme.colors.ink, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', ...theme.emboss() }}>
                {dialogue.title}
              </h1>
              <span style={{ ...muted, fontSize: typography.size.micro + 1, fontWeight: 900, letterSpacing: 1.5 }}>
                {upper(`#${dialogue.context} \u00b7 ${t('list.turns', { count: dialogue.turnCount })}`)}
              </span>
            </div>
          </header>
          <RefreshFailedNotice loads={[query]} />
          {main}
        </div>
        {panelBody && isTablet ? (
          <div
            ref={panelRef}
            tabIndex={-1}
            style={{ width: 400, flexShrink: 0, borderLeft: `0.5px solid ${theme.colors.borderFaint}`, paddingLeft: 24, display: 'flex', flexDirection: 'column', minHeight: 0, outline: 'none' }}
          >
            {panelBody}
          </div>
        ) : null}
      </div>
      {panelBody && !isTablet ? (
        <div style={{ position: 'fixed', inset: 0, display: 'flex', zIndex: 20 }}>
          {/* The strip closes the panel for the pointer; the keyboard has the panel's own Close and Escape. */}
          <button type="button" tabIndex={-1} aria-label={t('definition.close')} onClick={closePanel} style={{ width: 48, border: 'none', background: 'transparent', cursor: 'pointer' }} />
          <div
            ref={panelRef}
            tabIndex={-1}
            role="dialog"
            aria-modal="true"
            aria-label={layerName}
            style={{
              flex: 1,
              minWidth: 0,
              outline: 'none',
              background: theme.colors.backgroundSunken,
              borderLeft: `0.5px solid ${theme.colors.borderFaint}`,
              padding: 'calc(env(safe-area-inset-top, 0px) + 12px) 16px calc(env(safe-area-inset-bottom, 0px) + 16px)',
              display: 'flex',
              flexDirection: 'column',
            }}
          >
            {panelBody}
          </div>
        </div>
      ) : null}
    </Screen>
  );
}
