import { useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import {
  resolveOnboardingOptionLabel,
  useCompleteOnboardingMutation,
  useOnboardingOptions,
  type OnboardingOption,
  type OnboardingOptions,
} from '@/api/account';
import { isOutcomeUnknown } from '@/api/core';
import { systemTimeZone } from '@/components';
import { Spinner, useTheme, useThemeLayout } from '@/design';
import { useLocaleStore } from '@/i18n';
import { notifyAction } from '@/services';
import { findCountry } from './countries';
import { CountryChooser } from './CountryChooser';
import { OnboardingReceipt } from './OnboardingReceipt';
import { OnboardingStepFrame } from './OnboardingStepFrame';
import {
  BelowThresholdNotice,
  ExamField,
  MultiChoiceList,
  PaletteStep,
  RhythmStep,
  SingleChoiceList,
  type Choice,
} from './StepContents';
import {
  answerStep,
  buildSubmission,
  canContinue,
  declineStep,
  firstMissingStep,
  initialWizardState,
  isBelowThreshold,
  LAST_STEP,
  maxInterests,
  maxPurposes,
  receiptRows,
  shownNativeLanguage,
  SKIPPABLE_STEPS,
  STEP_COUNT,
  STEP_ROW_KEYS,
  submittedTargetLanguage,
  toggleLimited,
  withLevel,
  type WizardContext,
  type WizardState,
} from './wizard';

const STEP_TEXT_KEYS = ['country', 'language', 'targetLanguage', 'purpose', 'level', 'interests', 'rhythm', 'colour'] as const;

function deviceLocale(): string | undefined {
  if (typeof navigator === 'undefined') return undefined;
  return navigator.languages?.[0] ?? navigator.language;
}

function Centered({ children }: { children: ReactNode }) {
  return (
    <div data-testid="onboarding-screen" style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 24 }}>
      {children}
    </div>
  );
}

/** The options failed to load or have not arrived: a spinner, or a text that retries when pressed. */
function OptionsPending({ failed, onRetry }: { failed: boolean; onRetry: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  return (
    <Centered>
      {failed ? (
        <button
          type="button"
          onClick={onRetry}
          style={{ background: 'none', border: 'none', color: theme.colors.ink, fontFamily: theme.fonts.base, fontSize: 15, cursor: 'pointer' }}
        >
          {t('loadFailed')}
        </button>
      ) : (
        <Spinner color={theme.colors.ink} size={22} accessibilityLabel="loading" />
      )}
    </Centered>
  );
}

export function OnboardingScreen() {
  const options = useOnboardingOptions();
  if (!options.data) return <OptionsPending failed={options.isError} onRetry={() => void options.refetch()} />;
  return <OnboardingWizard options={options.data} />;
}

function OnboardingWizard({ options }: { options: OnboardingOptions }) {
  const theme = useTheme();
  const { isTablet, isShortScreen } = useThemeLayout();
  const { t, i18n } = useTranslation('onboarding');
  const navigate = useNavigate();
  const interfaceLanguage = useLocaleStore((state) => state.resolved);
  const completion = useCompleteOnboardingMutation();
  const [state, setState] = useState<WizardState>(() => initialWizardState(deviceLocale()));
  const context: WizardContext = useMemo(
    () => ({ options, interfaceLanguage, timezone: systemTimeZone() ?? 'UTC' }),
    [options, interfaceLanguage],
  );

  const update = (patch: Partial<WizardState>) => setState((current) => ({ ...current, ...patch }));
  const answer = (patch: Partial<WizardState>) => setState((current) => answerStep(current, patch));
  const languageName = (code: string) => {
    const offered = [...options.nativeLanguages, ...options.targetLanguages].find((option) => option.code === code);
    return t(`profile:language.${code}`, { defaultValue: offered ? resolveOnboardingOptionLabel(offered, interfaceLanguage) : code });
  };
  const optionLabel = (option: OnboardingOption) =>
    resolveOnboardingOptionLabel(option, interfaceLanguage || 'en', (code) =>
      i18n.exists(`onboarding:options.${code}`) ? t(`options.${code}`) : null,
    );
  const labelOf = (list: OnboardingOption[]) => (code: string) => {
    const option = list.find((entry) => entry.code === code);
    return option ? optionLabel(option) : code;
  };

  const rows = receiptRows(state, context, {
    countryLabel: (code) => {
      const country = findCountry(code);
      return country ? `${country.flag} ${country.name}` : null;
    },
    languageName,
    purposeLabel: labelOf(options.purposes),
    interestLabel: labelOf(options.interests),
    words: (count) => t('receipt.values.words', { count }),
    separator: t('receipt.values.separator'),
  });

  const submit = (finalState: WizardState, colourSkipped = false) => {
    const missing = firstMissingStep(finalState, context);
    if (missing !== null) {
      setState({ ...finalState, step: missing });
      return;
    }
    completion.mutate(buildSubmission(finalState, context, colourSkipped), {
      onSuccess: () => {
        void navigate('/', { replace: true });
        notifyAction({ title: t('languageNotice.title'), message: t('languageNotice.body') });
      },
    });
  };
  const next = () => {
    if (state.step === LAST_STEP) submit(state);
    else update({ step: state.step + 1 });
  };
  const skip = () => {
    const declined = declineStep(state);
    if (state.step === LAST_STEP) {
      setState(declined);
      submit(declined, true);
    } else setState({ ...declined, step: state.step + 1 });
  };

  const step = state.step;
  const textKey = STEP_TEXT_KEYS[step] ?? 'colour';
  const targetName = languageName(submittedTargetLanguage(state, options));
  const countedHints: Record<string, string> = {
    purpose: t('purpose.hint', { max: maxPurposes(options) }),
    interests: t('interests.hint', { max: maxInterests(options) }),
  };
  const hint = countedHints[textKey] ?? t(`${textKey}.hint`);
  const title = textKey === 'level' ? t('level.title', { language: targetName }) : t(`${textKey}.title`);
  const codeChoices = (list: OnboardingOption[]): Choice[] => list.map((option) => ({ code: option.code, label: languageName(option.code) }));

  const content = (() => {
    switch (step) {
      case 0:
        return <CountryChooser country={state.country} onChange={(country) => update({ country })} />;
      case 1:
        return (
          <SingleChoiceList
            choices={codeChoices(options.nativeLanguages)}
            selected={shownNativeLanguage(state, context)}
            onSelect={(nativeLanguage) => update({ nativeLanguage })}
          />
        );
      case 2:
        return (
          <>
            <SingleChoiceList
              choices={codeChoices(options.targetLanguages)}
              selected={state.targetLanguage}
              onSelect={(targetLanguage) => update({ targetLanguage })}
            />
            <p style={{ fontSize: 13, lineHeight: 1.4, color: theme.colors.inkMuted, marginTop: 14 }}>{t('targetLanguage.immersion')}</p>
          </>
        );
      case 3:
        return (
          <>
            <MultiChoiceList
              choices={options.purposes.map((option) => ({ code: option.code, label: optionLabel(option) }))}
              selected={state.purposes}
              max={maxPurposes(options)}
              metaOf={(position) => (position === 0 ? t('purpose.primary') : t('purpose.secondary'))}
              onToggle={(code) => update({ purposes: toggleLimited(state.purposes, code, maxPurposes(options)) })}
            />
            <ExamField purposes={state.purposes} examCode={state.examCode} onChange={(examCode) => update({ examCode })} />
          </>
        );
      case 4:
        return (
          <>
            <SingleChoiceList
              choices={options.proficiencyLevels.map((option) => ({
                code: option.code,
                label: option.code.toUpperCase(),
                meta: t(`level.levels.${option.code.toLowerCase()}`, { defaultValue: '' }) || undefined,
              }))}
              selected={state.level}
              onSelect={(level) => setState((current) => withLevel(current, level))}
            />
            {isBelowThreshold(state.level, options) ? (
              <BelowThresholdNotice
                language={targetName}
                acknowledged={state.belowThresholdAcknowledged}
                onToggle={() => update({ belowThresholdAcknowledged: !state.belowThresholdAcknowledged })}
              />
            ) : null}
          </>
        );
      case 5:
        return (
          <MultiChoiceList
            choices={options.interests.map((option) => ({ code: option.code, label: optionLabel(option) }))}
            selected={state.interests}
            max={maxInterests(options)}
            onToggle={(code) => answer({ interests: toggleLimited(state.interests, code, maxInterests(options)) })}
          />
        );
      case 6:
        return (
          <RhythmStep
            dailyGoal={state.dailyGoal}
            practiceTime={state.practiceTime}
            onGoal={(dailyGoal) => answer({ dailyGoal })}
            onTime={(practiceTime) => answer({ practiceTime })}
          />
        );
      default:
        return <PaletteStep label={title} selected={state.palette} onSelect={(palette) => update({ palette })} />;
    }
  })();

  return (
    <div data-testid="onboarding-screen" style={{ flex: 1, minHeight: 0, display: 'flex', background: theme.colors.background }}>
      <OnboardingStepFrame
        stepIndex={step}
        stepCount={STEP_COUNT}
        title={title}
        hint={hint}
        receipt={
          <OnboardingReceipt
            rows={rows}
            activeKey={STEP_ROW_KEYS[step] ?? null}
            isStamped={step === LAST_STEP}
            isCompact={!isTablet}
            isDense={isShortScreen}
          />
        }
        canContinue={canContinue(state, context)}
        onBack={step > 0 ? () => update({ step: step - 1 }) : undefined}
        onNext={next}
        onSkip={SKIPPABLE_STEPS.has(step) ? skip : undefined}
        isBusy={completion.isPending}
        nextLabel={step === LAST_STEP ? t('finish') : undefined}
      >
        {content}
        {step === LAST_STEP && completion.isError ? (
          <p role="alert" style={{ color: theme.colors.danger, fontSize: 14, marginTop: 16 }}>
            {isOutcomeUnknown(completion.error) ? t('unconfirmed', { ns: 'errors' }) : t('saveFailed')}
          </p>
        ) : null}
      </OnboardingStepFrame>
    </div>
  );
}
