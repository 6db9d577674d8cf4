import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuthStore } from '../api/auth';
import { withGlassAlpha } from '../components/glass';
import { BrandWordmark, Icon, ScreenHeading, Spinner, useTheme, useWebAnimation, type WebAnimation } from '../design';
import { focusMainWindow, setPanelVibrancy, startWindowDrag } from '../desktop';
import { useDecorativeLoops } from '../hooks/usePageActivity';
import { useLearningLanguages } from '../services/learningLanguages';
import { useSpeak } from '../services/speech';
import { FailedLookupLine } from './FailedLookupLine';
import { HeaderIconButton } from './HeaderIconButton';
import { LookupResultView } from './LookupResultView';
import { resolveSpeechLanguage } from './lookupLogic';
import { isTokenSelected, MAX_SELECTED_TOKENS } from './selection';
import { TokenSelector } from './TokenSelector';
import { useContentHeight } from './useContentHeight';
import { useLookupGlass } from './useLookupGlass';
import { useLookupTexts } from './useLookupTexts';
import { useLookupSession } from './useLookupSession';

export interface CapturePanelViewProps {
  sourceText: string;
  sourceUrl: string | null;
  /** The text is the beginning of a longer one: the panel says so. */
  shortened?: boolean;
  onDismiss: () => void;
  /** Called with the laid-out height of the whole view whenever its layout changes. */
  /** The laid-out height, with the view it is of ("capture" or "result"). */
  onContentHeight: (height: number, view: string) => void;
}

/** A decorative back-and-forth between two keyframes, `legMs` each way. */
function pulse(from: Keyframe, to: Keyframe, legMs: number): WebAnimation {
  return { keyframes: [from, to], timing: { duration: legMs, iterations: Infinity, direction: 'alternate', easing: 'ease-in-out' } };
}

const AI_PULSE = pulse({ opacity: 1 }, { opacity: 0.35 }, 1600);
const BUTTON_PULSE = pulse({ transform: 'scale(1)' }, { transform: 'scale(1.07)' }, 700);
const SAVE_PULSE = pulse({ opacity: 1 }, { opacity: 0.5 }, 800);
const SAVED_POP: WebAnimation = {
  keyframes: [{ transform: 'scale(1)' }, { transform: 'scale(1.04)' }, { transform: 'scale(1)' }],
  timing: { duration: 300, easing: 'ease-in-out' },
};

/** The floating capture panel: tap words, look them up as the analysis streams in, save. */
export function CapturePanelView({ sourceText, sourceUrl, shortened = false, onDismiss, onContentHeight }: CapturePanelViewProps) {
  const session = useLookupSession({ sourceText, sourceUrl, variant: 'panel' });
  const { tokens, selection, mode, destination, stateCopy, analysis, shownAnalysis, saveStatus, save } = session;
  const isAuthenticated = useAuthStore((state) => state.isAuthenticated);
  const theme = useTheme();
  const loops = useDecorativeLoops();
  const glass = useLookupGlass('panel');
  const { targetLanguage: learnerTarget } = useLearningLanguages();
  const { t } = useTranslation('share');
  const { upper, lookupError, saveError, saveLabel, queuedText } = useLookupTexts(session);
  const speechLanguage =
    resolveSpeechLanguage(destination.textLanguage, destination.targetLanguage, shownAnalysis?.language, learnerTarget) ??
    'en';
  const { speak, isSupported: canSpeak } = useSpeak(speechLanguage);

  // Each height is told with the view it is of, as laid out: set before the layout is observed.
  const shownView = useRef(mode);
  useLayoutEffect(() => {
    shownView.current = mode;
  }, [mode]);
  const reportHeight = useCallback((height: number) => onContentHeight(height, shownView.current), [onContentHeight]);
  const rootRef = useContentHeight(reportHeight);

  useEffect(() => setPanelVibrancy(glass.blur > 0, theme.scheme === 'dark'), [glass.blur, theme.scheme]);

  // LOOK UP and the back arrow take each other's place: the one pressed goes with the mode, and
  // the keyboard moves to the control now in that place instead of falling back to the page.
  const shownMode = useRef(mode);
  useEffect(() => {
    if (shownMode.current === mode) return;
    shownMode.current = mode;
    if (document.activeElement !== document.body) return;
    rootRef.current?.querySelector<HTMLElement>('header button:not(:disabled)')?.focus({ preventScroll: true });
  }, [mode, rootRef]);

  const selectedIds = useMemo(
    () => new Set(tokens.filter((token) => isTokenSelected(selection, token)).map((token) => token.id)),
    [tokens, selection],
  );
  const selectedText = session.selectedText;
  const spokenText = mode === 'result' ? (session.lookedUpWord ?? '') : selectedText;
  // While the text's language is being told the button waits as it does for a lookup.
  const busy = analysis.isStreaming || destination.isResolvingState || destination.isDetectingLanguage;
  const primaryEnabled =
    !destination.isDetectingLanguage &&
    (stateCopy.action
      ? Boolean(selectedText) && stateCopy.isActionable && !destination.isResolvingState
      : Boolean(selectedText));
  const canSave = mode === 'result' && Boolean(shownAnalysis) && !session.lookupFailed && saveStatus === 'idle' && !save.isPending;
  const hasFinal = Boolean(analysis.data);
  const selectedCount = selection.length;

  // The panel is the first screen of the capture window: it animates with the browser's own
  // engine, so the animation library is not fetched before a capture's words show. A replay key
  // names the element's mount too, so an element drawn again starts its animation again.
  const aiRef = useRef<HTMLSpanElement>(null);
  useWebAnimation(aiRef, loops ? AI_PULSE : null, loops);
  const primaryRef = useRef<HTMLDivElement>(null);
  const primaryPulsing = primaryEnabled && !busy && loops;
  useWebAnimation(primaryRef, primaryPulsing ? BUTTON_PULSE : null, `${mode}-${isAuthenticated}-${primaryPulsing}`);
  const saveRef = useRef<HTMLButtonElement>(null);
  const saveAnimation = saveStatus === 'saved' ? 'saved' : canSave && hasFinal && loops ? 'pulse' : 'rest';
  useWebAnimation(
    saveRef,
    saveAnimation === 'saved' ? SAVED_POP : saveAnimation === 'pulse' ? SAVE_PULSE : null,
    `${mode}-${saveAnimation}`,
  );

  const background = theme.colors.background;
  const rootStyle: CSSProperties = {
    display: 'flex',
    flexDirection: 'column',
    // Keeps the content's own height inside a window that is still smaller, so the
    // measured height can ask the host to grow the window to fit it.
    flexShrink: 0,
    color: theme.colors.ink,
    fontFamily: theme.fonts.base,
    borderRadius: 15,
    overflow: 'hidden',
    ...(glass.blur > 0
      ? { backdropFilter: `blur(${glass.blur}px) saturate(${Math.round(100 * glass.saturate)}%)` }
      : {}),
  };
  const [b0, b1, b2, b3] = glass.body;

  let footer: ReactNode = null;
  if (mode === 'capture' && tokens.length > 0) {
    const warn = !isAuthenticated || Boolean(stateCopy.body);
    const text = !isAuthenticated
      ? t('loginRequired')
      : (stateCopy.body ??
        (selectedCount > 0 ? t('analyzer.selectionCount', { selected: selectedCount, max: MAX_SELECTED_TOKENS }) : upper(t('analyzer.selectionHint', { max: MAX_SELECTED_TOKENS }))));
    footer = (
      <p
        style={{
          margin: 0,
          padding: '8px 16px 12px',
          textAlign: 'center',
          fontSize: 12,
          fontWeight: 700,
          color: warn ? theme.colors.warning : theme.colors.ink,
          opacity: warn ? 1 : selectedCount === MAX_SELECTED_TOKENS ? 0.55 : 0.35,
          display: '-webkit-box',
          WebkitLineClamp: 2,
          WebkitBoxOrient: 'vertical',
          overflow: 'hidden',
        }}
      >
        {text}
      </p>
    );
  } else if (mode === 'result') {
    // Only a word that reached the service gets the accent; a queued one waits in plain colours.
    const done = saveStatus === 'saved';
    footer = (
      <button
        ref={saveRef}
        type="button"
        // Not natively disabled: once saved it keeps the keyboard's focus instead of dropping it to the page.
        aria-disabled={!canSave}
        onClick={canSave ? () => void session.saveWord() : undefined}
        style={{
          margin: '8px 16px 14px',
          padding: '10px 14px',
          borderRadius: 10,
          border: `1px solid ${theme.colors.border}`,
          background: done ? theme.accentAt(0).fill : theme.colors.backgroundRaised,
          color: done ? theme.inkOn(theme.accentAt(0).fill) : theme.colors.ink,
          fontWeight: 900,
          fontSize: 13,
          letterSpacing: 0.6,
          cursor: canSave ? 'pointer' : 'default',
          display: 'inline-flex',
          justifyContent: 'center',
          alignItems: 'center',
          gap: 8,
        }}
      >
        {save.isPending ? <Spinner size={14} color={done ? theme.inkOn(theme.accentAt(0).fill) : theme.colors.ink} /> : null}
        {saveStatus === 'saved' ? <Icon name="check" size={14} color={theme.inkOn(theme.accentAt(0).fill)} /> : null}
        {upper(saveLabel)}
      </button>
    );
  }

  return (
    <div ref={rootRef} style={rootStyle} data-testid="capture-panel">
      <ScreenHeading>{t('header')}</ScreenHeading>
      <div
        // The result fills in while the analysis streams: a reader waits for the whole of it.
        aria-busy={analysis.isStreaming || undefined}
        style={{
          padding: '12px 16px',
          background: `linear-gradient(to bottom, ${withGlassAlpha(background, b0)} 0%, ${withGlassAlpha(background, b1)} 40%, ${withGlassAlpha(background, b2)} 62%, ${withGlassAlpha(background, b3)} 100%)`,
        }}
      >
        {mode === 'capture' || !shownAnalysis ? (
          <>
            {shortened ? (
              <p data-testid="capture-shortened" style={{ margin: '0 0 10px', fontSize: 12, color: theme.colors.warning }}>
                {t('textShortened')}
              </p>
            ) : null}
            <TokenSelector tokens={tokens} selectedTokenIds={selectedIds} onToggle={session.toggleToken} variant="panel" />
            {lookupError ? <p style={{ margin: '10px 0 0', color: theme.colors.danger }}>{lookupError}</p> : null}
          </>
        ) : (
          <>
            <LookupResultView analysis={shownAnalysis} word={session.lookedUpWord}
              activeSection={session.activeSection}
              onSelectSection={session.setActiveSection} variant="panel" />
            {session.lookupFailed && lookupError ? <FailedLookupLine text={lookupError} onRetry={() => session.lookUp()} /> : null}
            {queuedText ? <p style={{ margin: '10px 0 0', color: theme.colors.warning }}>{queuedText}</p> : null}
            {saveError ? <p style={{ margin: '10px 0 0', color: theme.colors.danger }}>{saveError}</p> : null}
          </>
        )}
      </div>
      <header
        onPointerDown={(event) => {
          if (event.target === event.currentTarget) startWindowDrag();
        }}
        style={{
          // Drawn on top, reached after the words: the learner picks them, then looks them up.
          order: -1,
          display: 'flex',
          alignItems: 'center',
          gap: 8,
          padding: '10px 12px',
          background: withGlassAlpha(background, glass.head),
        }}
      >
        <BrandWordmark fontSize={20} />
        <span ref={aiRef} style={{ fontSize: 11, fontWeight: 900, color: theme.colors.danger }}>
          AI
        </span>
        <span style={{ flex: 1 }} onPointerDown={() => startWindowDrag()} />
        {isAuthenticated ? (
          <>
            {mode === 'capture' ? (
              <div ref={primaryRef}>
                <HeaderIconButton size={30}
                  label={upper(stateCopy.action ?? t('analyzer.analyze'))}
                  onPress={session.runPrimary}
                  disabled={!primaryEnabled}
                >
                  {busy ? (
                    <Spinner size={12} />
                  ) : stateCopy.action ? (
                    <Icon name={stateCopy.isActionable ? 'plus' : 'circle-info'} size={12} />
                  ) : null}
                  {upper(stateCopy.action ?? t('analyzer.analyze'))}
                </HeaderIconButton>
              </div>
            ) : (
              <HeaderIconButton size={30} label={t('back', { ns: 'common' })} onPress={session.showCapture}>
                <Icon name="arrow-left" size={14} />
              </HeaderIconButton>
            )}
            {canSpeak ? (
              <HeaderIconButton size={30}
                label={t('speak', { ns: 'common' })}
                onPress={() => speak(spokenText)}
                disabled={!spokenText}
              >
                <Icon name="volume-high" size={14} />
              </HeaderIconButton>
            ) : null}
          </>
        ) : (
          <HeaderIconButton size={30}
            label={t('signIn')}
            onPress={() => {
              void focusMainWindow().then(onDismiss);
            }}
          >
            {t('signIn')}
          </HeaderIconButton>
        )}
        <HeaderIconButton size={30} label={t('close', { ns: 'common' })} onPress={onDismiss}>
          <Icon name="xmark" size={14} />
        </HeaderIconButton>
      </header>
      {footer ? (
        <div style={{ display: 'flex', flexDirection: 'column', background: withGlassAlpha(background, b3) }}>{footer}</div>
      ) : null}
    </div>
  );
}
