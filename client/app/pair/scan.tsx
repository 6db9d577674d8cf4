import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PairScanRoute() {
  return <PlaceholderScreen route="pair/scan" />;
}
