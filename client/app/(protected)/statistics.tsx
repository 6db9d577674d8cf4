import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ProtectedStatisticsRoute() {
  return <PlaceholderScreen route="(protected)/statistics" />;
}
