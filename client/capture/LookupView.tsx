import { useMemo, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { BrandWordmark, Icon, Spinner, useTheme, useWebAnimation } from '../design';
import { useDecorativeLoops } from '../hooks/usePageActivity';
import { useLearningLanguages } from '../services/learningLanguages';
import { useSpeak } from '../services/speech';
import { FailedLookupLine } from './FailedLookupLine';
import { HeaderIconButton } from './HeaderIconButton';
import { LookupResultView } from './LookupResultView';
import { resolveSpeechLanguage } from './lookupLogic';
import {
  AI_PULSE,
  LOOKUP_PULSE,
  PULSE_SETTLE_MS,
  RESULT_FADE,
  resultEntrance,
  SAVE_PULSE,
  SAVE_SETTLE_MS,
  SAVED_POP,
  STALE_OPACITY,
} from './lookupMotion';
import { isTokenSelected, MAX_SELECTED_TOKENS } from './selection';
import { TokenSelector } from './TokenSelector';
import type { CaptureDestinationInfo } from './destination';
import { useCaptureStateCopy } from './useCaptureDestination';
import { useLookupSession, type LookupSession } from './useLookupSession';
import { useLookupTexts } from './useLookupTexts';

export interface LookupViewProps {
  sourceText: string;
  sourceUrl: string | null;
  /** The word selected at start; any text holding it opens with it selected. */
  initialWord?: string;
  /** Called after a save answered. */
  onSaved?: () => void;
  /** False: page mode. True: sheet mode, with its own header. */
  showHeader?: boolean;
  /** Shows a close button in sheet mode. */
  onClose?: () => void;
}

/** The notice of a capture state that stops or changes the lookup; nothing when there is none. */
export function CaptureStateNotice({ destination }: { destination: Pick<CaptureDestinationInfo, 'captureState' | 'stateLanguage'> }) {
  const theme = useTheme();
  const { body } = useCaptureStateCopy(destination);
  if (!body) return null;
  return (
    <div role="note" style={{ border: `1px solid ${theme.colors.warning}`, borderRadius: 12, padding: '10px 12px' }}>
      <span style={{ opacity: 0.6 }}>{body}</span>
    </div>
  );
}

function SaveSection({ session, onSaved }: { session: LookupSession; onSaved: (() => void) | undefined }) {
  const theme = useTheme();
  const { upper, saveError, saveLabel, queuedText } = useLookupTexts(session);
  const { saveStatus, save, analysis } = session;
  const enabled = saveStatus === 'idle' && !save.isPending && !session.lookupFailed;
  const waiting = enabled && Boolean(analysis.data);
  const loops = useDecorativeLoops();
  const pulsing = waiting && loops;
  const done = saveStatus !== 'idle';
  const saveRef = useRef<HTMLButtonElement>(null);
  useWebAnimation(saveRef, pulsing ? SAVE_PULSE : null, pulsing, { settleMs: SAVE_SETTLE_MS });
  useWebAnimation(saveRef, done ? SAVED_POP : null, done);
  const press = async () => {
    if (await session.saveWord()) onSaved?.();
  };
  return (
    <>
      <button
        ref={saveRef}
        type="button"
        disabled={!enabled}
        onClick={() => void press()}
        data-press="shrink"
        style={{
          padding: '12px 16px',
          borderRadius: 12,
          border: `1px solid ${theme.colors.border}`,
          fontWeight: 900,
          display: 'inline-flex',
          justifyContent: 'center',
          gap: 8,
          background: done ? theme.accentAt(0).fill : theme.colors.backgroundRaised,
          color: done ? theme.inkOn(theme.accentAt(0).fill) : theme.colors.ink,
          cursor: enabled ? 'pointer' : 'default',
        }}
      >
        <Icon name={saveStatus === 'saved' ? 'check' : saveStatus === 'queued' ? 'upload' : 'bookmark'} size={14} />
        {upper(saveLabel)}
      </button>
      {queuedText ? <p style={{ margin: 0, color: theme.colors.warning }}>{queuedText}</p> : null}
      {saveError ? <p style={{ margin: 0, color: theme.colors.danger }}>{saveError}</p> : null}
    </>
  );
}

function ResultSection({
  session,
  onSaved,
  retryInLine,
}: {
  session: LookupSession;
  onSaved: (() => void) | undefined;
  /** The view shows no look-up button beside the result, so a failed lookup offers its own. */
  retryInLine: boolean;
}) {
  const { lookupError } = useLookupTexts(session);
  const sectionRef = useRef<HTMLElement>(null);
  const opacity = session.isStale ? STALE_OPACITY : 1;
  // A result rises in when it first shows; one gone stale only fades (its opacity's transition) and back.
  useWebAnimation(sectionRef, resultEntrance(opacity), Boolean(session.shownAnalysis));
  if (!session.shownAnalysis) return null;
  return (
    <section ref={sectionRef} data-testid="lookup-result" style={{ display: 'grid', gap: 12, opacity, transition: RESULT_FADE }}>
      <LookupResultView analysis={session.shownAnalysis} word={session.lookedUpWord}
              activeSection={session.activeSection}
              onSelectSection={session.setActiveSection} />
      {session.lookupFailed && lookupError && !session.isStale ? (
        <FailedLookupLine text={lookupError} {...(retryInLine ? { onRetry: () => session.lookUp() } : {})} />
      ) : null}
      {session.isStale ? null : <SaveSection session={session} onSaved={onSaved} />}
    </section>
  );
}

/**
 * The full-size lookup of a captured or shared text: a page (with the capture state's action
 * on its look-up button) or a bottom sheet with its own header.
 */
export function LookupView({
  sourceText,
  sourceUrl,
  initialWord = 'persistent',
  onSaved,
  showHeader = false,
  onClose,
}: LookupViewProps) {
  const session = useLookupSession({ sourceText, sourceUrl, variant: 'page', initialWord });
  const { tokens, selection, destination, stateCopy, analysis, shownAnalysis, mode } = session;
  const theme = useTheme();
  const loops = useDecorativeLoops();
  const { t } = useTranslation('share');
  const { upper, lookupError } = useLookupTexts(session);
  const { targetLanguage: learnerTarget } = useLearningLanguages();
  const speechLanguage =
    resolveSpeechLanguage(destination.textLanguage, destination.targetLanguage, shownAnalysis?.language, learnerTarget) ??
    'en';
  const { speak, isSupported: canSpeak } = useSpeak(speechLanguage);
  const selectedIds = useMemo(
    () => new Set(tokens.filter((token) => isTokenSelected(selection, token)).map((token) => token.id)),
    [tokens, selection],
  );
  const hasSelection = Boolean(session.selectedText);
  // While the text's language is being told the button waits as it does for a lookup.
  const busy = analysis.isStreaming || destination.isResolvingState || destination.isDetectingLanguage;
  const lookupLabel = t(lookupError ? 'analyzer.retryAnalyze' : 'analyzer.analyze');
  const counter =
    tokens.length === 0 ? null : (
      <span style={{ fontSize: 12, fontWeight: 800, opacity: selection.length === MAX_SELECTED_TOKENS ? 1 : 0.55 }}>
        {selection.length > 0
          ? t('analyzer.selectionCount', { selected: selection.length, max: MAX_SELECTED_TOKENS })
          : t('analyzer.selectionHint', { max: MAX_SELECTED_TOKENS })}
      </span>
    );
  const words =
    tokens.length > 0 ? (
      <TokenSelector tokens={tokens} selectedTokenIds={selectedIds} onToggle={session.toggleToken} variant="sheet" />
    ) : (
      <p style={{ margin: 0 }}>{t('analyzer.noTextCaptured')}</p>
    );
  const errorLine = lookupError ? <p style={{ margin: 0, color: theme.colors.danger }}>{lookupError}</p> : null;
  const showResult = mode === 'result' && Boolean(shownAnalysis);
  const canLookUp = hasSelection && !analysis.isStreaming && !destination.isDetectingLanguage;
  const lookupPulsing = showHeader && !showResult && canLookUp && loops;
  const aiRef = useRef<HTMLSpanElement>(null);
  useWebAnimation(aiRef, loops ? AI_PULSE : null, loops, { settleMs: PULSE_SETTLE_MS });
  const lookupRef = useRef<HTMLDivElement>(null);
  useWebAnimation(lookupRef, lookupPulsing ? LOOKUP_PULSE : null, lookupPulsing, { settleMs: PULSE_SETTLE_MS });

  if (showHeader) {
    const spoken = showResult ? (session.lookedUpWord ?? '') : session.selectedText;
    return (
      <div style={{ display: 'grid', color: theme.colors.ink }}>
        <header style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '10px 16px' }}>
          <BrandWordmark fontSize={20} />
          <span ref={aiRef} style={{ fontSize: 11, fontWeight: 900, color: theme.colors.danger }}>
            AI
          </span>
          <span style={{ flex: 1 }} />
          {showResult ? (
            <HeaderIconButton size={32} label={t('back', { ns: 'common' })} onPress={session.showCapture}>
              <Icon name="arrow-left" size={14} />
            </HeaderIconButton>
          ) : (
            <div ref={lookupRef}>
              <HeaderIconButton size={32}
                label={upper(lookupLabel)}
                onPress={() => session.lookUp()}
                disabled={!canLookUp}
                style={{ background: theme.colors.warning, color: theme.inkOn(theme.colors.warning) }}
              >
                {upper(lookupLabel)}
                <Icon name="arrow-right" size={12} />
              </HeaderIconButton>
            </div>
          )}
          {canSpeak ? (
            <HeaderIconButton size={32} label={t('speak', { ns: 'common' })} onPress={() => speak(spoken)} disabled={!spoken}>
              <Icon name="volume-high" size={14} />
            </HeaderIconButton>
          ) : null}
          {onClose ? (
            <HeaderIconButton size={32} label={t('close', { ns: 'common' })} onPress={onClose}>
              <Icon name="xmark" size={14} />
            </HeaderIconButton>
          ) : null}
        </header>
        <div style={{ padding: '4px 16px 24px', display: 'grid', gap: 12 }}>
          {showResult ? (
            <ResultSection session={session} onSaved={onSaved} retryInLine />
          ) : (
            <>
              {words}
              <CaptureStateNotice destination={destination} />
              {errorLine}
              <div style={{ textAlign: 'center' }}>{counter}</div>
            </>
          )}
        </div>
      </div>
    );
  }

  const buttonEnabled =
    !destination.isDetectingLanguage &&
    (stateCopy.action
      ? hasSelection && stateCopy.isActionable && !destination.isResolvingState
      : hasSelection && !analysis.isStreaming);
  return (
    <div style={{ padding: '16px 16px 40px', display: 'grid', gap: 16, color: theme.colors.ink }}>
      <section style={{ display: 'grid', gap: 10 }}>
        <div style={{ display: 'flex', justifyContent: 'space-between', fontSize: 12, fontWeight: 800 }}>
          <span>{t('analyzer.sourceContext')}</span>
          {counter}
        </div>
        {words}
        <CaptureStateNotice destination={destination} />
        <div style={{ display: 'flex', gap: 8, alignItems: 'center', flexWrap: 'wrap' }}>
          <button
            type="button"
            disabled={!buttonEnabled}
            onClick={session.runPrimary}
            style={{
              flex: 1,
              padding: '12px 16px',
              borderRadius: 12,
              border: 'none',
              fontWeight: 900,
              display: 'inline-flex',
              justifyContent: 'center',
              gap: 8,
              background: theme.colors.warning,
              color: theme.inkOn(theme.colors.warning),
              opacity: buttonEnabled ? 1 : 0.5,
              cursor: buttonEnabled ? 'pointer' : 'default',
            }}
          >
            {busy ? <Spinner size={14} color={theme.inkOn(theme.colors.warning)} /> : null}
            {upper(stateCopy.action ?? lookupLabel)}
          </button>
          {canSpeak ? (
            <HeaderIconButton size={32} label={t('speak', { ns: 'common' })} onPress={() => speak(session.selectedText)} disabled={!hasSelection}>
              <Icon name="volume-high" size={16} />
            </HeaderIconButton>
          ) : null}
          {/* A lookup that failed part-way says so under its partial result instead. */}
          {session.lookupFailed && shownAnalysis ? null : errorLine}
        </div>
      </section>
      <ResultSection session={session} onSaved={onSaved} retryInLine={false} />
    </div>
  );
}
