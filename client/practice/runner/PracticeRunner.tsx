import { useCallback, useRef, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useAuth } from '@/api/auth';
import type { ExerciseSession } from '@/api/practice';
import { ReportSheet } from '@/components';
import { AppBottomSheet, contentColumnStyle, Icon, ScreenHeading, useTheme, useThemeLayout, useWindowSize } from '@/design';
import { useGoBack } from '@/hooks';
import { formatNumber, useLocaleStore } from '@/i18n';
import { useLearningLanguages, useSpeak } from '@/services';
import { resolveInitial, SideRail } from '@/shell';
import { bareButton, ExerciseControls, getExerciseTypeTitle, UnsupportedExerciseCard, type ExerciseSubmission } from '../kit';
import { mistakesRoute } from '../mistakes/mistakesRoute';
import { PracticeResultScreen } from '../results/PracticeResultScreen';
import { crumbTypeName } from './crumb';
import { ProgressSegments } from './ProgressSegments';
import { useExerciseFocus } from './useExerciseFocus';
import { PRACTICES_ROUTE, usePracticeRunner } from './usePracticeRunner';

const SIDE_COLUMN = 118;

export function PracticeRunner({ session }: { session: ExerciseSession }) {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { height: windowHeight } = useWindowSize();
  const { t, i18n } = useTranslation('practices');
  const navigate = useNavigate();
  const { user } = useAuth();
  const language = useLocaleStore((state) => state.resolved);
  const { targetLanguage } = useLearningLanguages();
  const speech = useSpeak(targetLanguage);
  const run = usePracticeRunner(session);
  const [reportOpen, setReportOpen] = useState(false);

  // Views keep the submit they were given; it always reaches the runner's latest state.
  const submitRef = useRef(run.submit);
  submitRef.current = run.submit;
  const onSubmit = useCallback((submission: ExerciseSubmission) => void submitRef.current(submission), []);

  // A practice opened straight on its address has nothing of ours behind it to go back to.
  const goBack = useGoBack(PRACTICES_ROUTE);
  const check = run.entry?.check && run.canCheck ? () => run.checkRef.current?.() : null;
  const focus = useExerciseFocus(run.currentItem?.id, run.feedback !== null || run.isSubmitting, check);

  if (run.completion) {
    const title = run.items.length > 0 ? getExerciseTypeTitle(run.items[0]?.type, t) : null;
    return (
      <PracticeResultScreen
        sessionId={session.id}
        title={title}
        scorePercent={run.completion.score}
        completionTimeMs={run.completion.completionTimeMs}
        countsTowardLeaderboard={run.completion.countsTowardLeaderboard}
        streakCredited={run.completion.streakCredited}
        currentStreak={run.completion.currentStreak}
        takesKeyboard
        onPressMistakes={() =>
          void navigate(mistakesRoute(session.id, t('runner.mistakesRouteTitle', { type: title ?? '' })))
        }
        onPressBackToList={() => void navigate(PRACTICES_ROUTE, { replace: true })}
      />
    );
  }

  const item = run.currentItem;
  const typeName = item ? crumbTypeName(item.type, i18n) : '';
  const View = run.entry?.view;
  const controls =
    item && run.entry ? (
      <ExerciseControls
        hintLabel={t('runner.hintLabel')}
        livesLabel={t('runner.livesLabel')}
        giveUpLabel={t('runner.giveUpLabel')}
        hintAvailable={run.hintAvailable}
        hintUsed={run.hintAvailable && run.hintsUsed >= run.hintMax}
        hintsLeft={Math.max(run.hintMax - run.hintsUsed, 0)}
        onHint={run.hint}
        check={run.entry.check ? { label: t('exercise.typedAnswer.check'), canCheck: run.canCheck, onCheck: () => run.checkRef.current?.() } : null}
        lives={run.lives ? { left: run.lives.left, limit: run.lives.limit } : null}
        giveUpAvailable={run.entry.giveUp && !run.feedback && !run.isSubmitting}
        onGiveUp={run.giveUp}
        direction={isTablet ? 'column' : 'row'}
      />
    ) : null;

  const body = !item ? (
    run.ready && run.items.length === 0 ? (
      <p data-testid="runner-no-items" style={{ margin: 'auto', fontFamily: theme.fonts.base, fontSize: 16, opacity: 0.7, color: theme.colors.ink }}>
        {t('runner.noItems')}
      </p>
    ) : null
  ) : View ? (
    <View
      key={item.id}
      item={item}
      feedback={run.feedback}
      isSubmitting={run.isSubmitting}
      onSubmit={onSubmit}
      checkRef={run.checkRef}
      onCanCheckChange={run.setCanCheck}
      onLivesChange={run.onLivesChange}
      hintCount={run.hintsUsed}
      itemLanguage={targetLanguage}
    />
  ) : (
    <UnsupportedExerciseCard key={item.id} itemType={item.type} onSkip={() => void run.skip()} />
  );

  const iconButton: CSSProperties = { ...bareButton, display: 'flex', alignItems: 'center', justifyContent: 'center', width: 36, height: 36 };
  const backButton = (
    <button type="button" aria-label={t('detail.backToPractices')} onClick={goBack} style={iconButton}>
      <Icon name="arrow-left" size={20} color={theme.colors.ink} />
    </button>
  );
  const reportButton = item ? (
    <button type="button" data-testid="report-flag" aria-label={t('runner.reportLabel')} onClick={() => setReportOpen(true)} style={iconButton}>
      <Icon name="flag" size={18} color={theme.colors.inkMuted} />
    </button>
  ) : null;
  const position = item ? (
    <span data-testid="runner-position" style={{ fontFamily: theme.fonts.base, fontSize: 14, opacity: 0.6, color: theme.colors.ink, whiteSpace: 'nowrap' }}>
      {formatNumber(run.currentItemIndex + 1, i18n.language)} / {formatNumber(run.items.length, i18n.language)}
    </span>
  ) : null;
  const error = run.errorText ? (
    <div data-testid="runner-error" style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
      <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, color: theme.colors.danger }}>{run.errorText}</p>
      {run.completionFailed ? (
        <button
          type="button"
          onClick={() => void run.retryCompletion()}
          style={{ ...bareButton, fontFamily: theme.fonts.base, fontWeight: 800, fontSize: 12, letterSpacing: 1.5, color: theme.colors.ink }}
        >
          {t('detail.retry')}
        </button>
      ) : null}
    </div>
  ) : null;
  const report =
    item && reportOpen ? (
      <AppBottomSheet visible onClose={() => setReportOpen(false)} snapPoints={[Math.round(windowHeight * 0.96)]}>
        <ReportSheet
          target={{ targetType: 'exercise_item', targetId: item.id, exerciseType: getExerciseTypeTitle(item.type, t), promptExcerpt: run.excerpt }}
          onDismiss={() => setReportOpen(false)}
        />
      </AppBottomSheet>
    ) : null;

  if (!isTablet) {
    return (
      <div data-testid="practice-runner" data-keeps-focus {...focus.rootProps} style={{ ...contentColumnStyle, flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', padding: '12px 16px 0', boxSizing: 'border-box' }}>
        <ScreenHeading>{item ? typeName : t('runner.crumb')}</ScreenHeading>
        <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
          {backButton}
          {position}
          {reportButton ?? <span style={{ width: 36 }} />}
        </div>
        {item ? (
          <div style={{ marginBottom: 24 }}>
            <ProgressSegments count={run.items.length} current={run.currentItemIndex} results={run.itemResults} height={6} />
          </div>
        ) : null}
        {error}
        <div ref={focus.viewRef} tabIndex={-1} data-testid="exercise-area" style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', outline: 'none' }}>
          {body}
        </div>
        {controls && (run.entry?.hint || run.entry?.giveUp || run.entry?.check || run.lives) ? (
          <div style={{ display: 'flex', justifyContent: 'center', paddingTop: 20, paddingBottom: 'calc(8px + env(safe-area-inset-bottom, 0px))' }}>
            {controls}
          </div>
        ) : null}
        {report}
      </div>
    );
  }

  return (
    <div data-testid="practice-runner" data-keeps-focus {...focus.rootProps} style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'row', backgroundColor: theme.colors.background }}>
      <ScreenHeading>{item ? typeName : t('runner.crumb')}</ScreenHeading>
      <SideRail userInitial={resolveInitial(user, language)} />
      <div style={{ flex: 1, minWidth: 0, display: 'flex', gap: 24, padding: '44px 24px 30px', boxSizing: 'border-box' }}>
        <div style={{ width: SIDE_COLUMN, flexShrink: 0 }} />
        <div style={{ flex: 1, minWidth: 0, maxWidth: 1040, margin: '0 auto', display: 'flex', flexDirection: 'column', justifyContent: 'center', minHeight: 0 }}>
          <div style={{ display: 'flex', alignItems: 'center', gap: 18 }}>
            {backButton}
            <span
              data-testid="runner-crumb"
              style={{
                flex: 1,
                minWidth: 0,
                fontFamily: theme.fonts.base,
                fontSize: 11,
                fontWeight: 800,
                letterSpacing: 2.5,
                opacity: 0.5,
                color: theme.colors.ink,
                whiteSpace: 'nowrap',
                overflow: 'hidden',
                textOverflow: 'ellipsis',
                ...theme.emboss(),
              }}
            >
              {item ? `${t('runner.crumb')} · ${typeName.toLocaleUpperCase(language)}` : t('runner.crumb')}
            </span>
            {position}
          </div>
          {item ? (
            <div style={{ marginTop: 14, marginBottom: 12 }}>
              <ProgressSegments count={run.items.length} current={run.currentItemIndex} results={run.itemResults} height={8} />
            </div>
          ) : null}
          {error}
          {/* Sized by its content, so a short card is centred with its header instead of leaving a gap. */}
          <div ref={focus.viewRef} tabIndex={-1} data-testid="exercise-area" style={{ flex: '0 1 auto', minHeight: 0, display: 'flex', flexDirection: 'column', outline: 'none' }}>
            {body}
          </div>
          {item ? (
            <div style={{ display: 'flex', gap: 34, marginTop: 18, alignItems: 'center' }}>
              {speech.isSupported ? (
                <button type="button" aria-label={t('speak', { ns: 'common' })} onClick={() => speech.speak(run.excerpt)} style={iconButton}>
                  <Icon name="volume-high" size={20} color={theme.colors.ink} opacity={speech.isSpeaking ? 0.9 : 0.45} />
                </button>
              ) : null}
              {reportButton}
            </div>
          ) : null}
        </div>
        <div style={{ width: SIDE_COLUMN, flexShrink: 0, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>{controls}</div>
      </div>
      {report}
    </div>
  );
}
