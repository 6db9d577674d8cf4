import type { CSSProperties, ReactNode, Ref } from 'react';
import { useTranslation } from 'react-i18next';
import { toCorrectCount, type DuelRow, type PracticeSessionRow, type PracticeWord } from '@/api/practice';
import type { ExerciseStats } from '@/api/vocabulary';
import { SectionTitle } from '@/design';
import type { BankGroup, ReckoningValues } from './boardValues';
import { ChallengeCard } from './duels/ChallengeCard';
import { DuelsCard } from './duels/DuelsCard';
import { PhrasebookRow } from './PhrasebookRow';
import { ReckoningCard } from './ReckoningCard';
import { ReviewQueueCard } from './ReviewQueueCard';
import { WordBankCard } from './WordBankCard';

export interface PracticeBoardProps {
  isTablet: boolean;
  reckoning: ReckoningValues;
  stats: ExerciseStats | undefined;
  upcoming: { words: PracticeWord[]; total: number };
  upcomingLoading: boolean;
  samples: Partial<Record<BankGroup, string[]>>;
  completed: readonly PracticeSessionRow[];
  duelRows: readonly DuelRow[];
  duelTotal: number;
  duelsLoading: boolean;
  phraseTotal: number | null;
  starting: boolean;
  sending: boolean;
  onStartPractice: () => void;
  onSendLatestDuel: () => void;
  onOpenBand: (band: BankGroup, name: string) => void;
  onOpenDuel: (sourceExerciseSessionId: string) => void;
  onOpenPicker: () => void;
  onOpenWordBank: () => void;
  onOpenPhrases: () => void;
  /** The board as a whole, for the tour's spotlight. */
  targetRef?: Ref<HTMLDivElement>;
}

function Titled({ title, children, grow }: { title: string; children: ReactNode; grow?: boolean }) {
  const { i18n } = useTranslation();
  return (
    <>
      <div style={{ marginTop: 8 }}>
        <SectionTitle title={title} locale={i18n.language} gapBelow={0} />
      </div>
      {grow ? <div style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>{children}</div> : children}
    </>
  );
}

/**
 * In the wide layout the word bank is as tall as its rows while the column has room; on a short
 * window it gives way and scrolls its rows, so the phrasebook row under it stays whole and in reach.
 */
const BANK_GIVES_WAY: CSSProperties = { flex: '0 1 auto', minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' };

export function PracticeBoard(props: PracticeBoardProps) {
  const { t } = useTranslation('practices');
  const { t: tPhrases } = useTranslation('phrasebook');
  const latest = props.completed[0];
  const grow = { flex: 1, minHeight: 0 };

  const reckoning = (
    <ReckoningCard
      values={props.reckoning}
      weeklyProgress={props.stats?.weeklyProgress}
      activeDaysThisWeek={props.stats?.activeDaysThisWeek}
      isTablet={props.isTablet}
      starting={props.starting}
      onStart={props.onStartPractice}
    />
  );
  const schedule = (
    <Titled title={t('practices:board.section.schedule')} grow={props.isTablet}>
      <ReviewQueueCard words={props.upcoming.words} total={props.upcoming.total} loading={props.upcomingLoading} style={props.isTablet ? grow : undefined} />
    </Titled>
  );
  const bank = (
    <>
      <Titled title={t('practices:board.section.bank')}>
        <WordBankCard
          bands={props.stats?.memoryBands}
          rescuedCount={props.stats?.rescuedCount ?? 0}
          samples={props.samples}
          overallAccuracy={props.stats?.overallAccuracy ?? 0}
          currentStreak={props.stats?.currentStreak ?? 0}
          onOpenBand={props.onOpenBand}
          onSeeAll={props.onOpenWordBank}
          style={props.isTablet ? BANK_GIVES_WAY : undefined}
        />
      </Titled>
      <Titled title={tPhrases('title')}>
        <PhrasebookRow phraseTotal={props.phraseTotal} onPress={props.onOpenPhrases} />
      </Titled>
    </>
  );
  const challenge = (
    <Titled title={t('practices:board.section.challenge')}>
      <ChallengeCard
        latest={latest ? { itemCount: latest.itemCount, correct: toCorrectCount(latest.totalScore, latest.itemCount) } : null}
        sending={props.sending}
        onSend={props.onSendLatestDuel}
        onPress={props.onOpenPicker}
      />
    </Titled>
  );
  const duels = (
    <Titled title={t('practices:board.section.duels')} grow={props.isTablet}>
      <DuelsCard rows={props.duelRows} total={props.duelTotal} loading={props.duelsLoading} onOpen={props.onOpenDuel} style={props.isTablet ? grow : undefined} />
    </Titled>
  );

  if (!props.isTablet) {
    return (
      <div ref={props.targetRef} style={{ display: 'flex', flexDirection: 'column', gap: 12 }} data-testid="practice-board" data-layout="narrow">
        {reckoning}
        {schedule}
        {bank}
        {challenge}
        {duels}
      </div>
    );
  }
  return (
    <div ref={props.targetRef} style={{ display: 'flex', gap: 16, flex: 1, minHeight: 0 }} data-testid="practice-board" data-layout="wide">
      <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 16 }}>
        {reckoning}
        <div style={{ flex: 1, minHeight: 0, display: 'flex', gap: 16 }}>
          <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 12 }}>{schedule}</div>
          <div style={{ flex: 1, minWidth: 0, minHeight: 0, display: 'flex', flexDirection: 'column', gap: 12 }}>{bank}</div>
        </div>
      </div>
      <div style={{ width: 300, flexShrink: 0, display: 'flex', flexDirection: 'column', gap: 16, minHeight: 0 }}>
        {challenge}
        {duels}
      </div>
    </div>
  );
}
