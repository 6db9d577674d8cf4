import { PlaceholderScreen } from '@/shell';

export default function ProtectedStatisticsRoute() {
  return <PlaceholderScreen route="(protected)/statistics" />;
}
